#include "richview/formats/plain_text.h"

#include <memory>
#include <utility>

#include "platform/files.h"
#include "richview/document/text_item.h"
#include "richview/styles/rv_style.h"

namespace quorix {

TRVStagedDocument ReadPlainText(std::string_view bytes, const TRVTextReadOptions& options) {
  const int codePage = options.CodePage != 0 ? options.CodePage : SystemCodePage();
  TextFileEncoding encoding = TextFileEncoding::Ansi;
  UnicodeString text = DecodeTextFile(bytes, codePage, &encoding);
  // Without a mark, text that is UTF-8 throughout is taken as UTF-8.
  if (encoding == TextFileEncoding::Ansi && codePage != CP_UTF8 && IsValidUtf8(bytes)) text = Utf8ToUtf16(bytes);

  TRVStagedDocument doc;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    auto item = RichViewTextItemClass(nullptr);
    item->StyleNo = options.StyleNo;
    item->ParaNo = options.ParaNo;
    TRVRawByteString raw;
    if (options.Unicode) {
      item->ItemOptions.Include(rvioUnicode);
      raw = RVU_GetRawUnicode(line);
    } else {
      raw = RVU_UnicodeToAnsi(options.StyleCodePage, line);
    }
    doc.Add(std::move(raw), std::move(item));
    if (end == text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return doc;
}

std::string WritePlainText(const TCustomRVData& data, TRVTextPictures pictures) {
  return WritePlainText(data, TRVItemRange::Whole(data), pictures);
}

std::string WritePlainText(const TCustomRVData& data, const TRVItemRange& range, TRVTextPictures pictures) {
  std::string out;
  bool first = true;
  RV_ForEachRangePiece(data, range, [&](const TRVRangePiece& p) {
    const TCustomRVItemInfo& item = *data.GetItem(p.ItemNo);
    if (!first && p.ParaStart) out += '\n';
    first = false;
    if (item.StyleNo >= 0) {
      // Hidden text is no part of the text anyone reads.
      if (data.GetRVStyle() && data.GetRVStyle()->TextStyles[item.StyleNo].StyleEx.Contains(rvfsHidden)) return;
      const TRVRawByteString part = RV_ItemTextPart(data, p.ItemNo, p.From, p.To);
      if (item.ItemOptions.Contains(rvioUnicode))
        out += Utf16ToUtf8(RVU_RawUnicodeToWideString(part));
      else
        out += Utf16ToUtf8(RVU_AnsiToUnicode(data.GetItemCodePage(p.ItemNo), part));
    } else if (item.StyleNo == rvsTab) {
      out += '\t';
    } else if (pictures == TRVTextPictures::Name && item.StyleNo != rvsBreak) {
      out += Utf16ToUtf8(AnsiToUnicode(item.Text));
    }
  });
  return out;
}

}  // namespace quorix
