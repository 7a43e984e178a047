// libFuzzer target: any bytes as a plain text file loaded into a document,
// into a text style of UTF-16 and into one of 8-bit text. Every line is a
// paragraph of text and tab items; saved in the form it came in, a text read
// without a warning and with LF line ends gives its bytes back; saved as
// UTF-8 it is UTF-8, and either saving loads back to as many paragraphs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "richview/document/item_info.h"
#include "richview/formats/plain_text.h"
#include "tests/richview/document/test_data.h"

using namespace quorix;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "plain_text_fuzz: %s\n", what);
  std::abort();
}

struct TLoaded {
  TRVTextForm Form;
  bool Warned = false;
  int Paragraphs = 0;
  std::string SavedInForm;
  std::string SavedAsUtf8;
};

// Loads bytes as a text file in a style of the given kind and saves it both
// ways.
TLoaded LoadAndSave(std::string_view bytes, bool unicode) {
  TRVStyle sheet;
  sheet.TextStyles[0].Unicode = unicode;
  test::TestData doc(&sheet);
  TRVTextReadOptions options;
  options.Unicode = unicode;
  options.StyleCodePage = 1251;
  options.CodePage = 1252;
  TRVTextRead read = ReadPlainTextFile(bytes, options);
  read.Document.MoveInto(doc, &sheet);
  TLoaded loaded;
  loaded.Form = read.Form;
  loaded.Warned = !read.Warnings.empty();
  if (doc.GetItemCount() == 0 || !doc.IsParaStart(0)) Broken("the text does not start a paragraph");
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    const int kind = doc.GetItemStyle(i);
    if (kind < 0 && kind != rvsTab) Broken("an item that is neither text nor a tab");
    if (doc.IsParaStart(i)) ++loaded.Paragraphs;
  }
  loaded.SavedInForm = WritePlainText(doc, read.Form);
  loaded.SavedAsUtf8 = WritePlainText(doc);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool unicode : {true, false}) {
    const TLoaded loaded = LoadAndSave(bytes, unicode);
    if (!IsValidUtf8(loaded.SavedAsUtf8)) Broken("the text saved as UTF-8 is not UTF-8");
    // A line end CR would be a byte 0x0D of the file in every encoding read.
    const bool sameLineEnds = bytes.find('\r') == std::string_view::npos;
    if (unicode && !loaded.Warned && sameLineEnds && loaded.SavedInForm != bytes)
      Broken("a text read without a warning did not come back byte for byte");
    if (LoadAndSave(loaded.SavedInForm, unicode).Paragraphs != loaded.Paragraphs)
      Broken("the text saved in its form loads to another number of paragraphs");
    if (LoadAndSave(loaded.SavedAsUtf8, unicode).Paragraphs != loaded.Paragraphs)
      Broken("the text saved as UTF-8 loads to another number of paragraphs");
  }
  return 0;
}
