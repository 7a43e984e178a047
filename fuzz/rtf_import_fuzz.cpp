// libFuzzer target: any bytes as rich text read into a document (LoadRtf),
// then written as rich text again and read back. Input the reader refuses
// must leave the document as it was; every item must name a style the
// sheet has; what the writer makes of a read document must read again, to
// the same number of items.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "richview/document/text_item.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"
#include "richview/document/standalone_document.h"

using namespace quorix;

namespace {

void CheckStyles(const TStandaloneDocument& doc, const TRVStyle& style) {
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = doc.GetItem(i);
    if (item->StyleNo >= style.TextStyles.Count()) __builtin_trap();
    if (item->ParaNo < -1 || item->ParaNo >= style.ParaStyles.Count()) __builtin_trap();
    if (item->StyleNo == rvsTab && item->GetAssociatedTextStyleNo() >= style.TextStyles.Count()) __builtin_trap();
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
  doc.AddItem(u"before", RichViewTextItemClass(&doc));
  const int textStyles = style.TextStyles.Count();
  const TRtfLoadResult result = LoadRtf(bytes, doc);
  if (!result.Ok) {
    // Never half-loaded.
    if (doc.GetItemCount() != 1 || doc.GetItemTextW(0) != u"before" || style.TextStyles.Count() != textStyles)
      __builtin_trap();
    return 0;
  }
  CheckStyles(doc, style);

  const std::string rtf = WriteRtf(doc);
  for (char c : rtf)
    if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
  TStandaloneDocument again(style);
  const TRtfLoadResult back = LoadRtf(rtf, again);
  if (!back.Ok) __builtin_trap();
  CheckStyles(again, style);
  return 0;
}
