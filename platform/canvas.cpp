#include "platform/canvas.h"

#include <algorithm>
#include <climits>

#include "platform/graphics.h"

namespace quorix {

namespace {
// The pitch bits of a logical font's pitch-and-family byte.
constexpr int kDefaultPitch = 0;
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;
}  // namespace

void TFont::AssignLogFont(const TLogFont& lf) {
  Name = lf.lfFaceName;
  Height = lf.lfHeight;
  Width = lf.lfWidth;
  Style.Clear();
  // Anything from semi-bold up reads as bold: the font styles know no finer weights.
  if (lf.lfWeight >= 600) Style.Include(fsBold);
  if (lf.lfItalic) Style.Include(fsItalic);
  if (lf.lfUnderline) Style.Include(fsUnderline);
  if (lf.lfStrikeOut) Style.Include(fsStrikeOut);
  Charset = lf.lfCharSet;
  switch (lf.lfPitchAndFamily & 3) {
    case kFixedPitch: Pitch = fpFixed; break;
    case kVariablePitch: Pitch = fpVariable; break;
    default: Pitch = fpDefault; break;
  }
}

TLogFont TFont::ToLogFont() const {
  TLogFont lf;
  lf.lfHeight = Height;
  lf.lfWidth = Width;
  lf.lfWeight = Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = Style.Contains(fsItalic);
  lf.lfUnderline = Style.Contains(fsUnderline);
  lf.lfStrikeOut = Style.Contains(fsStrikeOut);
  lf.lfCharSet = Charset;
  lf.lfPitchAndFamily = Pitch == fpFixed ? kFixedPitch : Pitch == fpVariable ? kVariablePitch : kDefaultPitch;
  lf.lfFaceName = Name;
  return lf;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  graphic.Draw(*this, Bounds(x, y, graphic.GetWidth(), graphic.GetHeight()));
}

void TCanvas::StretchDraw(const TRect& dest, TGraphic& graphic) { graphic.Draw(*this, dest); }

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (rect.Width() < 2 || rect.Height() < 2) return;
  const TColor dot = ColorToRGB(clWindowText);
  const TColor gap = ColorToRGB(clWindow);
  Brush.Style = bsSolid;
  // Counted round the frame from the top-left corner, so that the dots keep
  // their rhythm at the corners.
  int n = 0;
  auto plot = [&](int x, int y) {
    Brush.Color = n++ % 2 == 0 ? dot : gap;
    FillRect(Rect(x, y, x + 1, y + 1));
  };
  for (int x = rect.Left; x < rect.Right; ++x) plot(x, rect.Top);
  for (int y = rect.Top + 1; y < rect.Bottom; ++y) plot(rect.Right - 1, y);
  for (int x = rect.Right - 2; x >= rect.Left; --x) plot(x, rect.Bottom - 1);
  for (int y = rect.Bottom - 2; y > rect.Top; --y) plot(rect.Left, y);
}

void JoinTextSpans(std::vector<TTextSpan>& spans) {
  std::sort(spans.begin(), spans.end(), [](const TTextSpan& a, const TTextSpan& b) { return a.Left < b.Left; });
  std::size_t kept = 0;
  for (const TTextSpan& span : spans) {
    if (span.Right <= span.Left) continue;
    if (kept > 0 && span.Left <= spans[kept - 1].Right) {
      spans[kept - 1].Right = std::max(spans[kept - 1].Right, span.Right);
      continue;
    }
    spans[kept++] = span;
  }
  spans.resize(kept);
}

namespace {

// The width of each prefix of text, the empty one first: dx of TextExtentFit
// with a 0 in front.
std::vector<int> PrefixWidths(TCanvas& canvas, std::u16string_view text) {
  std::vector<int> ends;
  int fit = 0;
  canvas.TextExtentFit(text, INT_MAX, fit, &ends);
  ends.resize(text.size(), ends.empty() ? 0 : ends.back());
  ends.insert(ends.begin(), 0);
  return ends;
}

}  // namespace

// A canvas that measures without shaping draws the characters side by side
// in the reading order: from the left edge, or from the right edge of the
// whole text.
void TCanvas::TextCarets(std::u16string_view text, std::vector<int>& carets) {
  carets = PrefixWidths(*this, text);
  if ((GetTextAlign() & TA_RTLREADING) == 0) return;
  const int width = carets.back();
  for (int& x : carets) x = width - x;
}

int TCanvas::TextPositionAt(std::u16string_view text, int x) {
  const std::vector<int> prefixes = PrefixWidths(*this, text);
  const int along = (GetTextAlign() & TA_RTLREADING) != 0 ? prefixes.back() - x : x;
  // After a character once past its middle.
  int position = 0;
  while (position < static_cast<int>(text.size()) &&
         along >= (prefixes[static_cast<std::size_t>(position)] + prefixes[static_cast<std::size_t>(position) + 1] + 1) / 2)
    ++position;
  return position;
}

void TCanvas::TextSpans(std::u16string_view text, int from, int to, std::vector<TTextSpan>& spans) {
  spans.clear();
  const int size = static_cast<int>(text.size());
  from = std::clamp(from, 0, size);
  to = std::clamp(to, from, size);
  if (from == to) return;
  std::vector<int> carets;
  TextCarets(text, carets);
  const int a = carets[static_cast<std::size_t>(from)];
  const int b = carets[static_cast<std::size_t>(to)];
  spans.push_back({std::min(a, b), std::max(a, b)});
  JoinTextSpans(spans);
}

}  // namespace quorix
