// libFuzzer target: any bytes as plain text loaded into a document, into a
// text style of UTF-16 and into one of 8-bit text. Every line becomes a
// paragraph; the text saved is UTF-8; text that is UTF-8 without a mark and
// with LF line ends saves to the same bytes, and what is saved loads back
// to as many paragraphs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "richview/formats/plain_text.h"
#include "tests/richview/document/test_data.h"

using namespace quorix;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "plain_text_fuzz: %s\n", what);
  std::abort();
}

// Loads bytes as text in a style of the given kind; the text saved.
std::string LoadAndSave(std::string_view bytes, bool unicode, int& paragraphs) {
  TRVStyle sheet;
  sheet.TextStyles[0].Unicode = unicode;
  test::TestData doc(&sheet);
  TRVTextReadOptions options;
  options.Unicode = unicode;
  options.StyleCodePage = 1251;
  options.CodePage = 1252;
  TRVStagedDocument staged = ReadPlainText(bytes, options);
  staged.MoveInto(doc, &sheet);
  paragraphs = 0;
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    if (!doc.IsParaStart(i)) Broken("a line that does not start a paragraph");
    ++paragraphs;
  }
  return WritePlainText(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool unicode : {true, false}) {
    int paragraphs = 0;
    const std::string saved = LoadAndSave(bytes, unicode, paragraphs);
    if (!IsValidUtf8(saved)) Broken("the text saved is not UTF-8");
    const bool plainUtf8 = IsValidUtf8(bytes) && !bytes.starts_with("\xEF\xBB\xBF") &&
                           bytes.find('\r') == std::string_view::npos;
    if (unicode && plainUtf8 && saved != bytes) Broken("UTF-8 text with LF line ends did not come back");
    int again = 0;
    LoadAndSave(saved, unicode, again);
    if (again != paragraphs) Broken("the text saved loads to another number of paragraphs");
  }
  return 0;
}
