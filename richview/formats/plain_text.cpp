#include "richview/formats/plain_text.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Text that says nothing of its encoding is read in this code page when it
// cannot be read as UTF-8.
constexpr int kLatin1 = 28591;

std::string EncodingName(const TRVTextForm& form) {
  switch (form.Encoding) {
    case TextFileEncoding::Utf8: return "UTF-8";
    case TextFileEncoding::Utf16LE:
    case TextFileEncoding::Utf16BE: return "UTF-16";
    case TextFileEncoding::Ansi: break;
  }
  return "code page " + std::to_string(form.CodePage);
}

// The line end the text first uses; LF when it has none.
std::u16string FirstLineEnd(std::u16string_view text) {
  const std::size_t end = text.find_first_of(u"\r\n");
  if (end == std::u16string_view::npos || text[end] == u'\n') return u"\n";
  return end + 1 < text.size() && text[end + 1] == u'\n' ? u"\r\n" : u"\r";
}

// The bytes as text, with the form they are in. Bytes that do not decode are
// said in a warning: they read as U+FFFD and would not be saved back as
// they were.
UnicodeString DecodePlainText(std::string_view bytes, int codePage, TRVTextForm& form,
                              std::vector<std::string>& warnings) {
  if (codePage != CP_UTF8 && !IsCodePageSupported(codePage)) {
    warnings.push_back("code page " + std::to_string(codePage) + " is not known: the text is read as ISO 8859-1");
    codePage = kLatin1;
  }
  TextFileEncoding encoding = TextFileEncoding::Ansi;
  UnicodeString text = DecodeTextFile(bytes, codePage, &encoding);
  form.Encoding = encoding;
  form.CodePage = codePage;
  form.ByteOrderMark = encoding != TextFileEncoding::Ansi;
  // Without a mark, text that is UTF-8 throughout is taken as UTF-8.
  if (encoding == TextFileEncoding::Ansi && (codePage == CP_UTF8 || IsValidUtf8(bytes))) {
    if (codePage != CP_UTF8) text = Utf8ToUtf16(bytes);
    form.Encoding = TextFileEncoding::Utf8;
  }
  form.LineEnd = FirstLineEnd(text);
  if (EncodeTextFile(text, form.Encoding, form.CodePage, form.ByteOrderMark) != bytes) {
    const auto replaced = std::count(text.begin(), text.end(), u'\uFFFD');
    const std::string what = replaced == 1 ? std::string("1 character cannot be decoded (shown as U+FFFD)")
                             : replaced > 1
                                 ? std::to_string(replaced) + " characters cannot be decoded (shown as U+FFFD)"
                                 : std::string("a byte left over at its end is dropped");
    warnings.push_back("the text is not all " + EncodingName(form) + ": " + what +
                       "; saving it will not give its bytes back");
  }
  return text;
}

// Appends one line of text as a paragraph: its text between tabs as text
// items, each tab as a tab item.
void AddLine(TRVStagedDocument& doc, std::u16string_view line, const TRVTextReadOptions& options) {
  bool paraStart = true;
  auto add = [&](std::unique_ptr<TCustomRVItemInfo> item, TRVRawByteString raw) {
    item->ParaNo = options.ParaNo;
    if (!paraStart) item->SetSameAsPrev(true);
    paraStart = false;
    doc.Add(std::move(raw), std::move(item));
  };
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = std::min(line.find(u'\t', start), line.size());
    // An empty line is one empty text; text beside a tab is there only when
    // there is some.
    if (tab > start || (paraStart && tab == line.size())) {
      auto item = RichViewTextItemClass(nullptr);
      item->StyleNo = options.StyleNo;
      const std::u16string_view text = line.substr(start, tab - start);
      TRVRawByteString raw;
      if (options.Unicode) {
        item->ItemOptions.Include(rvioUnicode);
        raw = RVU_GetRawUnicode(text);
      } else {
        raw = RVU_UnicodeToAnsi(options.StyleCodePage, text);
      }
      add(std::move(item), std::move(raw));
    }
    if (tab == line.size()) break;
    auto item = std::make_unique<TRVTabItemInfo>(nullptr);
    item->SetAssociatedTextStyleNo(options.StyleNo);
    add(std::move(item), {});
    start = tab + 1;
  }
}

// The text of the range with line after each paragraph and line break but the last.
UnicodeString RangeText(const TCustomRVData& data, const TRVItemRange& range, TRVTextPictures pictures,
                        std::u16string_view lineEnd) {
  UnicodeString out;
  bool first = true;
  RV_ForEachRangePiece(data, range, [&](const TRVRangePiece& p) {
    const TCustomRVItemInfo& item = *data.GetItem(p.ItemNo);
    if (!first && p.ParaStart) out += lineEnd;
    first = false;
    if (item.StyleNo >= 0) {
      // Hidden text is no part of the text anyone reads.
      if (data.GetRVStyle() && data.GetRVStyle()->TextStyles[item.StyleNo].StyleEx.Contains(rvfsHidden)) return;
      const TRVRawByteString part = RV_ItemTextPart(data, p.ItemNo, p.From, p.To);
      if (item.ItemOptions.Contains(rvioUnicode))
        out += RVU_RawUnicodeToWideString(part);
      else
        out += RVU_AnsiToUnicode(data.GetItemCodePage(p.ItemNo), part);
    } else if (item.StyleNo == rvsTab) {
      out += u'\t';
    } else if (pictures == TRVTextPictures::Name && item.StyleNo != rvsBreak) {
      out += AnsiToUnicode(item.Text);
    }
  });
  return out;
}

}  // namespace

TRVTextRead ReadPlainTextFile(std::string_view bytes, const TRVTextReadOptions& options) {
  TRVTextRead read;
  const int codePage = options.CodePage != 0 ? options.CodePage : SystemCodePage();
  const UnicodeString text = DecodePlainText(bytes, codePage, read.Form, read.Warnings);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    AddLine(read.Document, std::u16string_view(text).substr(start, end - start), options);
    if (end == text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return read;
}

TRVStagedDocument ReadPlainText(std::string_view bytes, const TRVTextReadOptions& options) {
  return std::move(ReadPlainTextFile(bytes, options).Document);
}

std::string WritePlainText(const TCustomRVData& data, TRVTextPictures pictures) {
  return WritePlainText(data, TRVItemRange::Whole(data), pictures);
}

std::string WritePlainText(const TCustomRVData& data, const TRVItemRange& range, TRVTextPictures pictures) {
  return Utf16ToUtf8(RangeText(data, range, pictures, u"\n"));
}

std::string WritePlainText(const TCustomRVData& data, const TRVTextForm& form, TRVTextPictures pictures) {
  return EncodeTextFile(RangeText(data, TRVItemRange::Whole(data), pictures, form.LineEnd), form.Encoding,
                        form.CodePage, form.ByteOrderMark);
}

}  // namespace quorix
