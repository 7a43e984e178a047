/*
 * Implements the style sheet: the factories its collections make entries with, the default text
 * and paragraph styles, and the drawing and measuring steps a control asks of it. Most drawing
 * methods raise their event with a DoDefault flag set to true and run the style's own code only if
 * the handler left it true. DrawPageBreak skips its default whenever a handler is set, and
 * DrawTextBack and DrawCheckpoint draw nothing without one. GetNextTab combines the paragraph's
 * tab list, the line's indent and the default tab width. The invalid-picture bitmap is built on
 * first request.
 */
#include "richview/styles/rv_style.h"

#include <algorithm>

namespace quorix {

namespace {

// The plain factories the Get*StyleClass methods hand out; each makes the base style class in the
// given collection.
std::unique_ptr<TFontInfo> NewFontInfo(TFontInfos* collection) { return std::make_unique<TFontInfo>(collection); }
std::unique_ptr<TParaInfo> NewParaInfo(TParaInfos* collection) { return std::make_unique<TParaInfo>(collection); }
std::unique_ptr<TRVListInfo> NewListInfo(TRVListInfos* collection) {
  return std::make_unique<TRVListInfo>(collection);
}

// The picture for pictures that cannot be drawn: a grey frame around a red
// cross on white, 20 x 20 pixels.
std::unique_ptr<TGraphic> MakeBadPicture() {
  constexpr int kSize = 20;
  auto bitmap = std::make_unique<TBitmap>(kSize, kSize);
  bitmap->Fill(clWhite);
  const TPixel frame = PixelFromColor(clGray);
  const TPixel cross = PixelFromColor(clRed);
  for (int y = 0; y < kSize; ++y) {
    TPixel* row = bitmap->Scanline(y);
    for (int x = 0; x < kSize; ++x) {
      // Cross pixels lie only in columns 4 to 15, on both diagonals and one pixel beside each, so
      // each stroke is two pixels wide: row 4 gets columns 4, 5, 14 and 15.
      if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1)
        row[x] = frame;
      else if (x >= 4 && x < kSize - 4 && (x == y || x == kSize - 1 - y || x == y + 1 || x + 1 == kSize - 1 - y))
        row[x] = cross;
    }
  }
  return bitmap;
}

}  // namespace

TRVStyle::TRVStyle() {
  // The jump cursor is the platform's hand; every platform this library runs
  // on has one, so no cursor of the program's own is needed in its place.
  RegisterCursor(crJump, HasSystemCursor(ckHandPoint) ? ckHandPoint : ckArrow);
  RegisterCursor(crRVFlipArrow, ckFlipArrow);
  ResetParaStyles();
  // Member initialisers have already set JumpCursor, which the jump text styles copy here.
  ResetTextStyles();
}

TRVStyle::~TRVStyle() = default;

// TParaInfos::NewStyle calls GetParaStyleClass, so overriding these changes the type of every
// style added later.
TFontInfoClass TRVStyle::GetTextStyleClass() const { return &NewFontInfo; }
TParaInfoClass TRVStyle::GetParaStyleClass() const { return &NewParaInfo; }
TRVListInfoClass TRVStyle::GetListStyleClass() const { return &NewListInfo; }

// The defaults: 0 normal, 1 heading, 2 subheading, 3 keywords, 4 and 5 jumps; clearing first means
// stored style numbers now refer to these.
void TRVStyle::ResetTextStyles() {
  TextStyles.Clear();
  TextStyles.Add().StyleName = u"Normal text";

  TFontInfo& heading = TextStyles.Add();
  heading.StyleName = u"Heading";
  heading.Style = {fsBold};
  heading.Color = clBlue;

  TFontInfo& subheading = TextStyles.Add();
  subheading.StyleName = u"Subheading";
  subheading.Style = {fsBold};
  subheading.Color = clNavy;

  TFontInfo& keywords = TextStyles.Add();
  keywords.StyleName = u"Keywords";
  keywords.Style = {fsItalic};
  keywords.Color = clMaroon;

  for (const char16_t* name : {u"Jump 1", u"Jump 2"}) {
    TFontInfo& jump = TextStyles.Add();
    jump.StyleName = name;
    jump.Style = {fsUnderline};
    jump.Color = clGreen;
    jump.Jump = true;
    // Copied at reset time: changing the sheet's JumpCursor later leaves these styles as they are.
    jump.JumpCursor = JumpCursor;
  }
}

void TRVStyle::ResetParaStyles() {
  ParaStyles.Clear();
  // Style 0 keeps every default; style 1 is the centred one.
  ParaStyles.Add();  // "Paragraph Style", the defaults
  TParaInfo& centered = ParaStyles.Add();
  centered.StyleName = u"Centered";
  centered.Alignment = rvaCenter;
}

int TRVStyle::AddTextStyle() {
  TextStyles.Add();
  // Add appends, so the new style's number is the last index.
  return TextStyles.Count() - 1;
}

void TRVStyle::DeleteTextStyle(int Index) { TextStyles.Delete(Index); }

void TRVStyle::ApplyStyle(TCanvas& Canvas, int StyleNo, TRVBiDiMode DefBiDiMode, bool CanUseCustomPPI,
                          const TRVExtraFontInfo* ExtraFontInfo, bool IgnoreScript) {
  bool doDefault = true;
  if (OnApplyStyle) OnApplyStyle(*this, Canvas, StyleNo, doDefault);
  if (doDefault) TextStyles[StyleNo].Apply(Canvas, DefBiDiMode, CanUseCustomPPI, ExtraFontInfo, IgnoreScript);
  // Runs whether or not OnApplyStyle skipped the default.
  if (OnAfterApplyStyle) OnAfterApplyStyle(*this, Canvas, StyleNo);
}

void TRVStyle::ApplyStyleColor(TCanvas& Canvas, int StyleNo, TRVTextDrawStates DrawState, bool Printing,
                               TRVColorMode ColorMode) {
  bool doDefault = true;
  if (OnApplyStyleColor) OnApplyStyleColor(*this, Canvas, StyleNo, DrawState, doDefault);
  if (doDefault) TextStyles[StyleNo].ApplyColor(Canvas, *this, DrawState, Printing, ColorMode);
}

void TRVStyle::DrawStyleText(const TRVRawByteString& s, TCanvas& Canvas, int StyleNo, int SpaceBefore, int Left,
                             int Top, int Width, int Height, TRVTextDrawStates DrawState, bool Printing,
                             TRVColorMode ColorMode, TRVBiDiMode DefBiDiMode) {
  bool doDefault = true;
  if (OnDrawStyleText)
    OnDrawStyleText(*this, s, Canvas, StyleNo, SpaceBefore, Left, Top, Width, Height, DrawState, doDefault);
  if (doDefault)
    TextStyles[StyleNo].Draw(s, Canvas, StyleNo, SpaceBefore, Left, Top, Width, Height, *this, DrawState, Printing,
                             ColorMode, DefBiDiMode);
}

// A style with HoverColor clRed gives clRed; a style with clNone falls back to the sheet's
// HoverColor, which may itself be clNone.
TColor TRVStyle::GetHoverColor(int StyleNo) const {
  const TColor own = TextStyles[StyleNo].HoverColor;
  return own != clNone ? own : HoverColor;
}

bool TRVStyle::StyleHoverSensitive(int StyleNo) const {
  const TFontInfo& style = TextStyles[StyleNo];
  // Any of the four differences makes the style sensitive; the handler may turn the answer either
  // way.
  bool sensitive = GetHoverColor(StyleNo) != clNone || style.HoverBackColor != style.BackColor ||
                   style.HoverUnderlineColor != clNone || !style.HoverEffects.Empty();
  if (OnStyleHoverSensitive) OnStyleHoverSensitive(*this, StyleNo, sensitive);
  return sensitive;
}

void TRVStyle::DrawTextBack(TCanvas& Canvas, int ItemNo, int StyleNo, int Left, int Top, int Width, int Height,
                            TRVTextDrawStates DrawState) {
  if (OnDrawTextBack) OnDrawTextBack(*this, Canvas, ItemNo, StyleNo, Left, Top, Width, Height, DrawState);
}

void TRVStyle::DrawCheckpoint(TCanvas& Canvas, int X, int Y, int ItemNo, int XShift, bool RaiseEvent) {
  if (OnDrawCheckpoint) OnDrawCheckpoint(*this, Canvas, X, Y, ItemNo, XShift, RaiseEvent);
}

void TRVStyle::DrawPageBreak(TCanvas& Canvas, int Y, int XShift, TRVPageBreakType PageBreakType) {
  // A handler replaces the default entirely; there is no DoDefault flag here.
  if (OnDrawPageBreak) {
    OnDrawPageBreak(*this, Canvas, Y, XShift, PageBreakType);
    return;
  }
  // A dashed line across the visible width: a forced break in the page-break
  // colour, a break that pagination chose in the soft one.
  const TRect area = Canvas.GetClipRect();
  Canvas.Pen.Color = PageBreakType == rvpbPageBreak ? PageBreakColor : SoftPageBreakColor;
  Canvas.Pen.Style = psDash;
  Canvas.Pen.Width = 1;
  Canvas.MoveTo(area.Left, Y);
  Canvas.LineTo(area.Right, Y);
  // Only the pen style is put back; colour and width stay as set.
  Canvas.Pen.Style = psSolid;
}

void TRVStyle::DrawParaBack(TCanvas& Canvas, int ParaNo, const TRect& Rect, bool Printing, TRVColorMode ColorMode) {
  bool doDefault = true;
  if (OnDrawParaBack) OnDrawParaBack(*this, Canvas, ParaNo, Rect, doDefault);
  // An out-of-range ParaNo gets the invalid paragraph style's background.
  if (doDefault) ParaStyles[ParaNo].Background.Draw(Rect, Canvas, Printing, ColorMode);
}

// Right-to-left lines are measured from their right end: X is then the
// distance from the right origin and the right indent takes the left one's part.
TRVTabStop TRVStyle::GetNextTab(int ParaNo, int X, const TRVScreenAndDevice* sad, TRVBiDiMode DefBiDiMode,
                                int LeftIndent, int RightIndent) const {
  const TParaInfo& para = ParaStyles[ParaNo];
  // The paragraph's own direction wins; only an unspecified one takes DefBiDiMode.
  const TRVBiDiMode mode = para.BiDiMode != rvbdUnspecified ? para.BiDiMode : DefBiDiMode;
  const int indent = mode == rvbdRightToLeft ? RightIndent : LeftIndent;
  for (int i = 0; i < para.Tabs.Count(); ++i) {
    const TRVTabInfo& tab = para.Tabs.Items(i);
    const int position = RV_XToDevice(tab.GetPosition(), sad);
    if (position <= X) continue;
    // An indent between X and the next tab stops first: X 10, indent 30, tab at 60 gives a left
    // stop at 30.
    if (X < indent && indent < position) return TRVTabStop{indent, rvtaLeft, {}};
    return TRVTabStop{position, tab.Align, tab.Leader};
  }
  // Past every tab, an indent still ahead of X is the stop.
  if (X < indent) return TRVTabStop{indent, rvtaLeft, {}};
  // The step is at least 1 so the division cannot be by zero; with X 50 and a 48-pixel step the
  // stop is (1 + 1) × 48 = 96.
  const int step = std::max(1, RV_XToDevice(DefTabWidth, sad));
  return TRVTabStop{(IntDiv(X, step) + 1) * step, rvtaLeft, {}};
}

TGraphic& TRVStyle::GetInvalidPicture() const {
  // Built on first request; invalidPicture_ is mutable so a const sheet can do it.
  if (!invalidPicture_) invalidPicture_ = MakeBadPicture();
  return *invalidPicture_;
}

void TRVStyle::SetInvalidPicture(const TGraphic* Picture) {
  // Dropping the stored picture makes the next GetInvalidPicture build the default again.
  if (!Picture) {
    invalidPicture_.reset();
    return;
  }
  // The sheet keeps its own object, made with CreateEmpty and filled by Assign, not Picture
  // itself.
  auto copy = Picture->CreateEmpty();
  copy->Assign(Picture);
  invalidPicture_ = std::move(copy);
}

}  // namespace quorix
