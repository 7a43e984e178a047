// What a document file is: by its name's extension, else by how its bytes begin.

#include <gtest/gtest.h>

#include <string>

#include "richview/formats/document_format.h"
#include "richview/formats/file_kind.h"

namespace quorix {
namespace {

TEST(FileKindTest, TheExtensionDecidesInAnyCase) {
  const struct {
    const char* path;
    TRVFileKind kind;
  } cases[] = {
      {"a.qrd", TRVFileKind::Document}, {"a.HTML", TRVFileKind::Html},  {"dir/a.htm", TRVFileKind::Html},
      {"a.Rtf", TRVFileKind::Rtf},      {"a.txt", TRVFileKind::Text},   {"a.odt", TRVFileKind::Unknown},
      {"noext", TRVFileKind::Unknown},  {"dir.d/noext", TRVFileKind::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RVOutputFileKind(c.path), c.kind);
    // Read, the extension wins over what the bytes look like.
    if (c.kind != TRVFileKind::Unknown) {
      EXPECT_EQ(RVInputFileKind(c.path, "{\\rtf1}"), c.kind);
    }
  }
}

TEST(FileKindTest, WithoutAnExtensionTheBytesDecide) {
  const struct {
    std::string bytes;
    TRVFileKind kind;
  } cases[] = {
      {std::string(RVDocSignature) + "rest", TRVFileKind::Document},
      {"{\\rtf1\\ansi x}", TRVFileKind::Rtf},
      {"\xEF\xBB\xBF  \n<!DOCTYPE HTML><p>x", TRVFileKind::Html},
      {"<Html><body>x", TRVFileKind::Html},
      {"<p>a fragment is text</p>", TRVFileKind::Text},
      {"", TRVFileKind::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(RVInputFileKind("folder.v2/file", c.bytes), c.kind);
  }
}

}  // namespace
}  // namespace quorix
