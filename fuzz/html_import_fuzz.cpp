// libFuzzer target: an HTML page read into a document (LoadHtml, through the
// bounding pre-scan and the HTML5 parser), then written as a page again and
// read back. Every item must name a style the sheet has, and what the
// writer makes of the document must read again.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "richview/document/standalone_document.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"

using namespace quorix;

namespace {

void CheckStyles(const TStandaloneDocument& doc, const TRVStyle& style) {
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = doc.GetItem(i);
    if (item->StyleNo >= style.TextStyles.Count() && item->StyleNo != rvsDefStyle) __builtin_trap();
    if (item->ParaNo < 0 || item->ParaNo >= style.ParaStyles.Count()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TRVStyle style;
  TStandaloneDocument doc(style);
  // Local pictures are looked for in a folder that holds none.
  const THtmlLoadResult result = LoadHtml(bytes, "/nonexistent", doc);
  if (!result.Ok) __builtin_trap();
  CheckStyles(doc, style);

  THtmlSaveOptions options;
  options.InlinePictures = true;
  std::vector<THtmlPictureFile> pictures;
  const std::string page = WriteHtml(doc, options, "pictures", pictures);
  if (!pictures.empty()) __builtin_trap();
  TStandaloneDocument again(style);
  if (!LoadHtml(page, "/nonexistent", again).Ok) __builtin_trap();
  CheckStyles(again, style);
  return 0;
}
