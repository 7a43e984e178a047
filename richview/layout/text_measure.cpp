/*
 * Turns a text item into the form it is measured in, and measures it. RV_ReturnProcessedString
 * swaps characters one for one, so positions in the display form match the stored text;
 * TRVTextRun::Extent then sends UTF-16 runs to a measurement that counts zero width spaces and
 * word joiners as 0, and 8-bit runs through a conversion from their code page.
 */
#include "richview/layout/text_measure.h"

#include <algorithm>

#include "richview/layout/layout_settings.h"
#include "richview/layout/line_break.h"
#include "richview/styles/rv_settings.h"

namespace quorix {

namespace {

bool IsZeroWidth(char16_t c) { return c == kZeroWidthSpace || c == kWordJoiner; }

// The upper case of one byte of 8-bit text in a code page, as one byte.
char UpperByte(char c, TRVCodePage codePage) {
  const auto b = static_cast<unsigned char>(c);
  // ASCII letters are upper-cased directly; other bytes go through the code page.
  if (b < 0x80) return (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : c;
  const UnicodeString w = RVU_AnsiToUnicode(codePage, std::string_view(&c, 1));
  if (w.size() != 1) return c;
  const TRVAnsiString up = RVU_UnicodeToAnsi(codePage, UpperCase(w));
  // An upper case that takes more than one byte, or that comes back as '?', leaves the byte as it
  // was.
  return up.size() == 1 && up[0] != '?' ? up[0] : c;
}

}  // namespace

UnicodeString RV_ReturnProcessedString(std::u16string_view Text, const TCustomRVFontInfo& TextStyle,
                                       bool ShowSpecialCharacters) {
  UnicodeString s(Text);
  // Only under RVNT are UTF-16 capitals applied.
  if (TextStyle.StyleEx.Contains(rvfsAllCaps) && RVNT) s = UpperCase(s);
  const char16_t softHyphen =
      ShowSpecialCharacters && RVVisibleSpecialCharacters.Contains(rvscSoftHyphen) ? kNotSign : kZeroWidthSpace;
  for (char16_t& c : s) {
    if (c == kNonBreakingHyphen)
      c = u'-';
    else if (c == kSoftHyphen)
      c = softHyphen;
  }
  return s;
}

TRVAnsiString RV_ReturnProcessedString(std::string_view Text, const TCustomRVFontInfo& TextStyle,
                                       TRVCodePage CodePage) {
  TRVAnsiString s(Text);
  if (TextStyle.StyleEx.Contains(rvfsAllCaps))
    for (char& c : s) c = UpperByte(c, CodePage);
  return s;
}

TSize RVU_GetTextExtentPoint32W(TCanvas& Canvas, std::u16string_view Text, int N) {
  // N is clamped to the text, so a count past its end measures the whole text.
  N = std::clamp(N, 0, static_cast<int>(Text.size()));
  const std::u16string_view part = Text.substr(0, static_cast<std::size_t>(N));
  TSize size = Canvas.TextExtent(part);
  // Each of the two characters is measured at most once per call, however often it occurs.
  int spaceWidth = -1;   // what the font gives U+200B, asked once per call
  int joinerWidth = -1;  // and U+2060
  for (char16_t c : part) {
    if (!IsZeroWidth(c)) continue;
    int& width = c == kZeroWidthSpace ? spaceWidth : joinerWidth;
    if (width < 0) width = Canvas.TextExtent(std::u16string_view(&c, 1)).cx;
    size.cx -= width;
  }
  return size;
}

TSize RVU_GetTextExtentPointA(TCanvas& Canvas, std::string_view Text, int N, TRVCodePage CodePage) {
  N = std::clamp(N, 0, static_cast<int>(Text.size()));
  return Canvas.TextExtent(RVU_AnsiToUnicode(CodePage, Text.substr(0, static_cast<std::size_t>(N))));
}

int RVU_PrevCharPos(std::u16string_view Text, int Pos) { return CharPrevPos(Text, Pos); }

TSize TRVTextRun::Extent(TCanvas& Canvas, int From, int Count) const {
  // From shifts the start; Count is then clamped to what remains.
  if (Unicode) return RVU_GetTextExtentPoint32W(Canvas, W.substr(static_cast<std::size_t>(From)), Count);
  return RVU_GetTextExtentPointA(Canvas, A.substr(static_cast<std::size_t>(From)), Count, CodePage);
}

}  // namespace quorix
