/*
 * Implements text styles for a style sheet: copying and comparing them, selecting their font and
 * colours into a canvas, drawing a piece of text with hand-made underlines, overlines and
 * special-character marks, and finding or adding styles in the collection. A caller is expected to
 * call Apply, then ApplyColor, then Draw on the same canvas: Draw reads the font, colour and brush
 * those two left behind. The Find functions all go through FindSuchStyle, which splits the
 * property set into the wanted ones and the rest. A collection made with an owner takes its style
 * class and Unicode setting from that owner.
 */
#include "richview/styles/font_info.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "richview/styles/color_modes.h"
#include "richview/styles/rv_settings.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Every property below rvfiCount_, including rvfiUnicode and rvfiNextStyleNo, which only
// TFontInfo::IsEqual checks.
constexpr TRVFontInfoProperties kAllFontProperties = TRVFontInfoProperties::Below(rvfiCount_);

// Font names match without regard to case, so "arial" and "Arial" count as one face.
bool SameName(const UnicodeString& a, const UnicodeString& b) { return LowerCase(a) == LowerCase(b); }

// Maps the platform's four font styles to their property flags; a Mask of {fsItalic} gives
// {rvfiItalic}.
TRVFontInfoProperties PropertiesOfStyles(TFontStyles styles) {
  TRVFontInfoProperties result;
  if (styles.Contains(fsBold)) result.Include(rvfiBold);
  if (styles.Contains(fsItalic)) result.Include(rvfiItalic);
  if (styles.Contains(fsUnderline)) result.Include(rvfiUnderline);
  if (styles.Contains(fsStrikeOut)) result.Include(rvfiStrikeout);
  return result;
}

// Dash patterns of the hand-drawn underlines, in multiples of the line thickness:
// alternating drawn and skipped lengths; empty = a solid line. The patterns
// are arrays of their own: a braced list inside the returned shape would end
// with the return.
constexpr int kDots[] = {1, 1};
constexpr int kDashes[] = {4, 2};
constexpr int kLongDashes[] = {8, 3};
constexpr int kDashDots[] = {4, 2, 1, 2};
constexpr int kDashDotDots[] = {4, 2, 1, 2, 1, 2};

// thick doubles the thickness; twoLines draws a second copy below the first; an empty pattern
// gives a solid band.
struct UnderlineShape {
  bool thick = false;
  bool twoLines = false;
  std::span<const int> pattern;
};

UnderlineShape ShapeOf(TRVUnderlineType type) {
  switch (type) {
    case rvutNormal: return {false, false, {}};
    case rvutThick: return {true, false, {}};
    case rvutDouble: return {false, true, {}};
    case rvutDotted: return {false, false, kDots};
    case rvutThickDotted: return {true, false, kDots};
    case rvutDashed: return {false, false, kDashes};
    case rvutThickDashed: return {true, false, kDashes};
    case rvutLongDashed: return {false, false, kLongDashes};
    case rvutThickLongDashed: return {true, false, kLongDashes};
    case rvutDashDotted: return {false, false, kDashDots};
    case rvutThickDashDotted: return {true, false, kDashDots};
    case rvutDashDotDotted: return {false, false, kDashDotDots};
    case rvutThickDashDotDotted: return {true, false, kDashDotDots};
  }
  // A type not listed falls back to a thin, single, solid line.
  return {};
}

// A horizontal band from x1 to x2 (exclusive), thickness t, in colour, drawn
// with the pattern; the brush is restored afterwards.
void DrawHorizontalLine(TCanvas& canvas, int x1, int x2, int y, int t, TColor color,
                        std::span<const int> pattern) {
  // Nothing is drawn for an empty or reversed span or a thickness of zero.
  if (x2 <= x1 || t <= 0) return;
  // The brush is saved because the caller's brush style (clear when the text has no background)
  // must survive the solid fills here.
  const TBrush saved = canvas.Brush;
  canvas.Brush.Color = color;
  canvas.Brush.Style = bsSolid;
  if (pattern.size() == 0) {
    canvas.FillRect(Rect(x1, y, x2, y + t));
  } else {
    int x = x1;
    bool draw = true;
    // Each dash is len * t wide and clipped at x2; drawn and skipped pieces alternate across
    // repetitions. With kDashes, t = 1, x1 = 0 and x2 = 10, this fills 0..4, skips 4..6, fills
    // 6..10, then stops.
    while (x < x2) {
      for (int len : pattern) {
        const int w = len * t;
        if (draw) canvas.FillRect(Rect(x, y, std::min(x + w, x2), y + t));
        x += w;
        draw = !draw;
        if (x >= x2) break;
      }
    }
  }
  canvas.Brush = saved;
}

}  // namespace

// ---------------------------------------------------------------- TCustomRVFontInfo

TCustomRVFontInfo::TCustomRVFontInfo(TFontInfos* collection) : collection_(collection) { StyleName = u"Font Style"; }

// A source that is not a text style only copies the base properties below; the base Assign runs
// last in either case.
void TCustomRVFontInfo::Assign(const TCustomRVInfo& source) {
  if (const auto* src = dynamic_cast<const TCustomRVFontInfo*>(&source)) {
    FontName = src->FontName;
    Size = src->Size;
    Charset = src->Charset;
    Style = src->Style;
    StyleEx = src->StyleEx;
    VShift = src->VShift;
    Color = src->Color;
    BackColor = src->BackColor;
    HoverColor = src->HoverColor;
    HoverBackColor = src->HoverBackColor;
    HoverEffects = src->HoverEffects;
    Jump = src->Jump;
    JumpCursor = src->JumpCursor;
    CharScale = src->CharScale;
    CharSpacing = src->CharSpacing;
    BiDiMode = src->BiDiMode;
    SubSuperScriptType = src->SubSuperScriptType;
    Protection = src->Protection;
    Options = src->Options;
    UnderlineType = src->UnderlineType;
    UnderlineColor = src->UnderlineColor;
    HoverUnderlineColor = src->HoverUnderlineColor;
  }
  TCustomRVInfo::Assign(source);
}

// Only the five properties a platform font holds change; effects, colours and the rest stay as
// they were.
void TCustomRVFontInfo::AssignFont(const TFont& font) {
  FontName = font.Name;
  Size = font.GetSize();
  Color = font.Color;
  Style = font.Style;
  Charset = font.Charset;
}

void TCustomRVFontInfo::AssignTo(TFont& font) const {
  font.Name = FontName;
  font.SetSize(Size);
  font.Color = Color;
  font.Style = Style;
  font.Charset = Charset;
  // Width 0 gives the font its natural character width, dropping any width left by a scaled style.
  font.Width = 0;
}

int TCustomRVFontInfo::GetIndex() const { return collection_ ? collection_->IndexOf(dynamic_cast<const TFontInfo*>(this)) : -1; }

void TCustomRVFontInfo::AssignToLogFont(TLogFont& LogFont, TCanvas& Canvas, bool CanUseCustomPPI,
                                        bool NoUnderline) const {
  // The canvas's resolution is used unless the caller allows the collection's CustomPixelsPerInch
  // and it is set.
  int ppi = Canvas.Font.PixelsPerInch;
  if (CanUseCustomPPI && collection_ && collection_->CustomPixelsPerInch != 0) ppi = collection_->CustomPixelsPerInch;
  LogFont = TLogFont{};
  // A negative height asks for that character height in pixels: 10 points at 96 ppi gives
  // -MulDiv(10, 96, 72) = -13.
  LogFont.lfHeight = -MulDiv(Size, ppi, 72);
  LogFont.lfWeight = Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  LogFont.lfItalic = Style.Contains(fsItalic);
  LogFont.lfUnderline = Style.Contains(fsUnderline) && !NoUnderline;
  LogFont.lfStrikeOut = Style.Contains(fsStrikeOut);
  LogFont.lfCharSet = Charset;
  LogFont.lfFaceName = FontName;
  LogFont.lfPitchAndFamily = 0;
}

int TCustomRVFontInfo::GetScriptHeight(TCanvas& Canvas) const {
  // Normal text reports 0, and the canvas is not read.
  if (SubSuperScriptType == rvsssNormal) return 0;
  TOutlineTextMetric otm;
  if (Canvas.GetOutlineTextMetrics(otm)) {
    // The height is the larger of the font's own sub- or superscript size and a third of the
    // character height: with Font.Height -30 and a superscript size of 8, max(8, 10) = 10.
    const int h = SubSuperScriptType == rvsssSubscript ? otm.otmptSubscriptSize.Y : otm.otmptSuperscriptSize.Y;
    // A negative Font.Height already is the character height; otherwise the cell height minus the
    // internal leading stands for it.
    const int charHeight = Canvas.Font.Height < 0
                               ? -Canvas.Font.Height
                               : otm.otmTextMetrics.tmHeight - otm.otmTextMetrics.tmInternalLeading;
    return std::max(h, charHeight / 3);
  }
  // Rounded halves to even, as the layout's other "round" results are.
  return std::abs(static_cast<int>(std::nearbyint(Canvas.Font.Height * 2.0 / 3.0)));
}

void TCustomRVFontInfo::Apply(TCanvas& Canvas, TRVBiDiMode DefBiDiMode, bool CanUseCustomPPI,
                              const TRVExtraFontInfo* ExtraFontInfo, bool IgnoreScript) const {
  // IgnoreScript makes sub- and superscript text come out at full size.
  const bool script = !IgnoreScript && SubSuperScriptType != rvsssNormal;
  // The natural-width path sets only the properties whose values differ from the canvas font's.
  if (CharScale == 100) {
    TFont& font = Canvas.Font;
    if (!(font.Style == Style)) font.Style = Style;
    // A scaled font selected before leaves its width behind; this one is natural.
    font.Width = 0;
    if (CanUseCustomPPI && collection_ && collection_->CustomPixelsPerInch != 0)
      font.Height = -MulDiv(Size, collection_->CustomPixelsPerInch, 72);
    else
      font.SetSize(Size);
    if (!SameName(font.Name, FontName)) font.Name = FontName;
    if (font.Charset != Charset) font.Charset = Charset;
    // The script height is measured after the full-size font is selected, since GetScriptHeight
    // reads the canvas's current font; a height already held in ExtraFontInfo is used instead.
    if (script) font.Height = -(ExtraFontInfo ? ExtraFontInfo->ScriptHeight : GetScriptHeight(Canvas));
  } else {
    // A scaled font goes through a logical font: it is selected without its underline, which Draw
    // then draws by hand, and the width is set last because it is measured on the font at its
    // final height.
    TLogFont lf;
    AssignToLogFont(lf, Canvas, CanUseCustomPPI, true);
    Canvas.Font.AssignLogFont(lf);
    if (script) {
      lf.lfHeight = -(ExtraFontInfo ? ExtraFontInfo->ScriptHeight : GetScriptHeight(Canvas));
      Canvas.Font.AssignLogFont(lf);
    }
    // The width comes from the selected font's average character width, or from the width of "x"
    // when that is not positive: an average of 7 at CharScale 150 gives IntDiv(1050, 100) = 10.
    int average = Canvas.GetTextMetrics().tmAveCharWidth;
    if (average <= 0) average = Canvas.TextWidth(u"x");
    lf.lfWidth = IntDiv(average * CharScale, 100);
    Canvas.Font.AssignLogFont(lf);
  }
  ApplyBiDiMode(Canvas, DefBiDiMode);
}

void TCustomRVFontInfo::ApplyBiDiMode(TCanvas& Canvas, TRVBiDiMode DefBiDiMode) const {
  // The style's own direction wins; only an unspecified one takes DefBiDiMode.
  const TRVBiDiMode mode = BiDiMode != rvbdUnspecified ? BiDiMode : DefBiDiMode;
  switch (mode) {
    case rvbdLeftToRight:
      Canvas.SetTextCharacterExtra(0);
      Canvas.SetTextAlign(Canvas.GetTextAlign() & ~static_cast<unsigned>(TA_RTLREADING));
      break;
    case rvbdRightToLeft:
      Canvas.SetTextCharacterExtra(0);
      Canvas.SetTextAlign(Canvas.GetTextAlign() | TA_RTLREADING);
      break;
    case rvbdUnspecified:
      // Left to right as well: the canvas may come from a right-to-left
      // paragraph.
      Canvas.SetTextCharacterExtra(CharSpacing);
      Canvas.SetTextAlign(Canvas.GetTextAlign() & ~static_cast<unsigned>(TA_RTLREADING));
      break;
  }
}

void TCustomRVFontInfo::ApplyColor(TCanvas& Canvas, const TRVStyle& RVStyle, TRVTextDrawStates DrawState,
                                   bool Printing, TRVColorMode ColorMode) const {
  // The hover underline is added to the canvas font here, so the later HandUnderlineOf sees it for
  // natural-width fonts.
  if (DrawState.Contains(rvtsHover) && HoverEffects.Contains(rvheUnderline)) Canvas.Font.Style.Include(fsUnderline);
  const bool focused = DrawState.Contains(rvtsControlFocused);
  TColor textColor = Color;
  TColor backColor = BackColor;
  // Selection takes priority over hover, and hover over the printing colour modes; a selection
  // text colour of clNone keeps the style's Color.
  if (DrawState.Contains(rvtsSelected)) {
    backColor = focused ? RVStyle.SelColor : RVStyle.InactiveSelColor;
    textColor = focused ? RVStyle.SelTextColor : RVStyle.InactiveSelTextColor;
    if (textColor == clNone) textColor = Color;
  } else if (DrawState.Contains(rvtsHover)) {
    // The text colour falls back from the style's HoverColor to the sheet's HoverColor and then to
    // Color; HoverBackColor is taken as it is, so clNone gives no background under the pointer.
    textColor = HoverColor != clNone ? HoverColor : RVStyle.HoverColor != clNone ? RVStyle.HoverColor : Color;
    backColor = HoverBackColor;
  } else if (Printing) {
    switch (ColorMode) {
      case rvcmColor: break;
      case rvcmPrinterColor:
        textColor = RV_GetPrnColor(Color);
        backColor = RV_GetPrnColor(BackColor);
        break;
      case rvcmGrayScale:
        textColor = RV_GetGray(RV_GetPrnColor(Color));
        backColor = RV_GetGray(RV_GetPrnColor(BackColor));
        break;
      case rvcmBlackAndWhite:
        // With no background, white text stays white and any other colour prints black. With a
        // background, the lighter of text and background becomes white and the other black.
        if (BackColor == clNone) {
          textColor = ColorToRGB(Color) == clWhite ? clWhite : clBlack;
        } else if (RV_GetLuminance(Color) > RV_GetLuminance(BackColor)) {
          textColor = clWhite;
          backColor = clBlack;
        } else {
          textColor = clBlack;
          backColor = clWhite;
        }
        break;
      // This mode drops the background entirely.
      case rvcmBlackOnWhite:
        textColor = clBlack;
        backColor = clNone;
        break;
    }
  }
  Canvas.Font.Color = textColor;
  Canvas.Brush.Color = backColor;
  // A background of clNone leaves the brush clear, so text is drawn without filling behind it.
  Canvas.Brush.Style = backColor == clNone ? bsClear : bsSolid;
}

bool TCustomRVFontInfo::IsEqual(const TCustomRVFontInfo& v, const TRVFontInfoProperties& ignore) const {
  // The equality of every property is worked out first; the loop then fails on the first one that
  // differs and is not ignored. rvfiHoverUnderline compares all of HoverEffects, and StyleName,
  // BaseStyleNo and the template are never compared.
  const std::pair<TRVFontInfoProperty, bool> checks[] = {
      {rvfiFontName, SameName(FontName, v.FontName)},
      {rvfiSize, Size == v.Size},
      {rvfiCharset, Charset == v.Charset},
      {rvfiBold, Style.Contains(fsBold) == v.Style.Contains(fsBold)},
      {rvfiItalic, Style.Contains(fsItalic) == v.Style.Contains(fsItalic)},
      {rvfiUnderline, Style.Contains(fsUnderline) == v.Style.Contains(fsUnderline)},
      {rvfiStrikeout, Style.Contains(fsStrikeOut) == v.Style.Contains(fsStrikeOut)},
      {rvfiOverline, StyleEx.Contains(rvfsOverline) == v.StyleEx.Contains(rvfsOverline)},
      {rvfiAllCaps, StyleEx.Contains(rvfsAllCaps) == v.StyleEx.Contains(rvfsAllCaps)},
      {rvfiHidden, StyleEx.Contains(rvfsHidden) == v.StyleEx.Contains(rvfsHidden)},
      {rvfiSubSuperScriptType, SubSuperScriptType == v.SubSuperScriptType},
      {rvfiVShift, VShift == v.VShift},
      {rvfiColor, Color == v.Color},
      {rvfiBackColor, BackColor == v.BackColor},
      {rvfiJump, Jump == v.Jump},
      {rvfiHoverBackColor, HoverBackColor == v.HoverBackColor},
      {rvfiHoverColor, HoverColor == v.HoverColor},
      {rvfiHoverUnderline, HoverEffects == v.HoverEffects},
      {rvfiJumpCursor, JumpCursor == v.JumpCursor},
      {rvfiProtection, Protection == v.Protection},
      {rvfiCharScale, CharScale == v.CharScale},
      {rvfiBiDiMode, BiDiMode == v.BiDiMode},
      {rvfiCharSpacing, CharSpacing == v.CharSpacing},
      {rvfiHTMLCode, Options.Contains(rvteoHTMLCode) == v.Options.Contains(rvteoHTMLCode)},
      {rvfiRTFCode, Options.Contains(rvteoRTFCode) == v.Options.Contains(rvteoRTFCode)},
      {rvfiUnderlineType, UnderlineType == v.UnderlineType},
      {rvfiUnderlineColor, UnderlineColor == v.UnderlineColor},
      {rvfiHoverUnderlineColor, HoverUnderlineColor == v.HoverUnderlineColor},
  };
  for (const auto& [property, same] : checks)
    if (!same && !ignore.Contains(property)) return false;
  return true;
}

// ---------------------------------------------------------------- TFontInfo

TFontInfo::TFontInfo(TFontInfos* collection) : TCustomRVFontInfo(collection) {
  // A style made inside an owned collection takes the owner's Unicode setting; otherwise it keeps
  // the default true.
  if (collection && collection->GetOwner()) Unicode = collection->GetOwner()->GetTextStylesUnicode();
}

void TFontInfo::Assign(const TCustomRVInfo& source) {
  // ModifiedProperties is copied along with the rest, but IsEqual never compares it.
  if (const auto* src = dynamic_cast<const TFontInfo*>(&source)) {
    NextStyleNo = src->NextStyleNo;
    Unicode = src->Unicode;
    ModifiedProperties = src->ModifiedProperties;
  }
  TCustomRVFontInfo::Assign(source);
}

bool TFontInfo::IsEqual(const TCustomRVFontInfo& v, const TRVFontInfoProperties& ignore) const {
  if (!TCustomRVFontInfo::IsEqual(v, ignore)) return false;
  // NextStyleNo and Unicode are compared only when Value is a TFontInfo as well; for another kind
  // of text style they count as equal.
  if (const auto* f = dynamic_cast<const TFontInfo*>(&v)) {
    if (NextStyleNo != f->NextStyleNo && !ignore.Contains(rvfiNextStyleNo)) return false;
    if (Unicode != f->Unicode && !ignore.Contains(rvfiUnicode)) return false;
  }
  return true;
}

void TFontInfo::ReadSingleSymbols(bool value) {
  // False leaves Protection as it was; true adds two options without removing any.
  if (value) Protection.Include(rvprStyleProtect).Include(rvprDoNotAutoSwitch);
}

namespace {

// The underline the text needs drawn by hand, where the font's own cannot
// show it: a scaled font's, or one of another shape or colour than the text.
struct THandUnderline {
  bool Needed = false;
  TColor Color = clNone;
};

// The underline uses the text colour when the text is selected. Otherwise the hover underline
// colour is used under the pointer if set, else UnderlineColor if set, else the text colour.
THandUnderline HandUnderlineOf(const TFontInfo& Font, const TCanvas& Canvas, TRVTextDrawStates DrawState) {
  const TColor textColor = Canvas.Font.Color;
  THandUnderline underline{false, textColor};
  if (!DrawState.Contains(rvtsSelected)) {
    if (DrawState.Contains(rvtsHover) && Font.HoverUnderlineColor != clNone)
      underline.Color = Font.HoverUnderlineColor;
    else if (Font.UnderlineColor != clNone)
      underline.Color = Font.UnderlineColor;
  }
  // A scaled font was selected without its underline (see Apply), so an underlined style always
  // needs one by hand. A natural font needs one only when the canvas font is underlined and the
  // shape is not rvutNormal or the colour is not the text's.
  if (Font.CharScale != 100)
    underline.Needed = Font.Style.Contains(fsUnderline);
  else
    underline.Needed = Canvas.Font.Style.Contains(fsUnderline) &&
                       (Font.UnderlineType != rvutNormal || underline.Color != textColor);
  return underline;
}

// The piece's text: a Unicode style's UTF-16LE bytes, else 8-bit text in the
// code page of the style's character set.
UnicodeString TextOfPiece(const TFontInfo& Font, const TRVRawByteString& s, const TRVStyle& RVStyle) {
  if (Font.Unicode) return RVU_RawUnicodeToWideString(s);
  // DEFAULT_CHARSET means the sheet's DefCodePage; any other character set gives its own code
  // page.
  const TRVCodePage cp = Font.Charset == DEFAULT_CHARSET ? RVStyle.DefCodePage : RVU_Charset2CodePage(Font.Charset);
  return RVU_AnsiToUnicode(cp, s);
}

// Marks over the spaces and non-breaking spaces of text drawn at (x, Top),
// each centred on its character.
void DrawSpecialCharacterMarks(TCanvas& Canvas, const UnicodeString& text, int x, int Top) {
  const TBrushStyle savedBrush = Canvas.Brush.Style;
  // A clear brush keeps each mark from painting a background over the character beneath it.
  Canvas.Brush.Style = bsClear;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t mark = 0;
    if (text[i] == u' ' && RVVisibleSpecialCharacters.Contains(rvscSpace)) mark = 0x00B7;
    if (text[i] == 0x00A0 && RVVisibleSpecialCharacters.Contains(rvscNBSP)) mark = 0x00B0;
    if (!mark) continue;
    const std::u16string_view all(text);
    const int before = Canvas.TextWidth(all.substr(0, i));
    const int charWidth = Canvas.TextWidth(all.substr(i, 1));
    const char16_t markText[1] = {mark};
    const int markWidth = Canvas.TextWidth(std::u16string_view(markText, 1));
    // The mark is centred on its character: preceding text 40 wide, a space 4 wide and a mark 2
    // wide put it at x + 40 + 1.
    Canvas.TextOut(x + before + (charWidth - markWidth) / 2, Top, std::u16string_view(markText, 1));
  }
  Canvas.Brush.Style = savedBrush;
}

// The hand-made underline and the overline of text drawn at (x, Top), to
// right: at the font's underscore position and thickness where it tells them.
void DrawHandLines(TCanvas& Canvas, const TFontInfo& Font, const THandUnderline& Underline, TColor TextColor, int x,
                   int right, int Top) {
  const TTextMetric tm = Canvas.GetTextMetrics();
  TOutlineTextMetric otm;
  // Without outline metrics the thickness is a fifteenth of the font height, at least 1 (height
  // -20 gives 1), and the line sits half the descent below the baseline.
  int thickness = std::max(1, IntDiv(std::abs(Canvas.Font.Height), 15));
  int position = std::max(1, tm.tmDescent / 2);  // below the baseline
  if (Canvas.GetOutlineTextMetrics(otm)) {
    if (otm.otmsUnderscoreSize > 0) thickness = otm.otmsUnderscoreSize;
    // The font's underscore position is counted upward from the baseline, so it is negated to
    // become an offset down from it.
    position = -otm.otmsUnderscorePosition;
  }
  if (Underline.Needed) {
    const UnderlineShape shape = ShapeOf(Font.UnderlineType);
    const int t = shape.thick ? thickness * 2 : thickness;
    // The baseline lies at Top + ascent, and the line hangs position pixels below it.
    const int y = Top + tm.tmAscent + position;
    DrawHorizontalLine(Canvas, x, right, y, t, Underline.Color, shape.pattern);
    // The second line starts 2 * t below the first, leaving a gap of one thickness between them.
    if (shape.twoLines) DrawHorizontalLine(Canvas, x, right, y + 2 * t, t, Underline.Color, shape.pattern);
  }
  // The overline is always thin, solid and in the text colour, at the top of the piece.
  if (Font.StyleEx.Contains(rvfsOverline)) DrawHorizontalLine(Canvas, x, right, Top, thickness, TextColor, {});
}

}  // namespace

void TFontInfo::Draw(const TRVRawByteString& s, TCanvas& Canvas, int /*ThisStyleNo*/, int SpaceBefore, int Left,
                     int Top, int Width, int Height, const TRVStyle& RVStyle, TRVTextDrawStates DrawState,
                     bool /*Printing*/, TRVColorMode /*ColorMode*/, TRVBiDiMode /*DefBiDiMode*/) const {
  // The text colour is taken before anything changes, for the overline and as the default
  // underline colour.
  const TColor textColor = Canvas.Font.Color;

  // 1. Does the underline need drawing by hand? Then the font draws none.
  const THandUnderline underline = HandUnderlineOf(*this, Canvas, DrawState);
  const bool fontUnderlined = Canvas.Font.Style.Contains(fsUnderline);
  // The font's own underline is switched off while the hand-made one is drawn, so that only one of
  // them shows.
  if (underline.Needed && fontUnderlined) Canvas.Font.Style.Exclude(fsUnderline);

  // 2. The text, on the background ApplyColor chose.
  const UnicodeString text = TextOfPiece(*this, s, RVStyle);
  // The gap before the text is filled only when ApplyColor chose a background, that is, when the
  // brush is not clear.
  if (SpaceBefore > 0 && Canvas.Brush.Style != bsClear) Canvas.FillRect(Rect(Left, Top, Left + SpaceBefore, Top + Height));
  const int x = Left + SpaceBefore;
  Canvas.TextOut(x, Top, text);

  // 3. Marks over spaces and non-breaking spaces.
  if (DrawState.Contains(rvtsSpecialCharacters)) DrawSpecialCharacterMarks(Canvas, text, x, Top);

  // 4. Hand-made underline and overline.
  if (underline.Needed || StyleEx.Contains(rvfsOverline))
    DrawHandLines(Canvas, *this, underline, textColor, x, Left + Width, Top);
  // The underline is restored so that the canvas font is left as the caller set it.
  if (underline.Needed && fontUnderlined) Canvas.Font.Style.Include(fsUnderline);
}

// ---------------------------------------------------------------- TFontInfos

std::unique_ptr<TFontInfo> TFontInfos::NewStyle() {
  // An owned collection makes styles of the owner's text-style class, so descendant classes are
  // kept; an unowned one makes plain TFontInfo objects.
  if (owner_) return owner_->GetTextStyleClass()(this);
  return std::make_unique<TFontInfo>(this);
}

TFontInfo& TFontInfos::Add() { return Append(NewStyle()); }

// Properties other than the five given keep the new style's defaults.
TFontInfo& TFontInfos::AddFont(const UnicodeString& Name, int Size, TColor Color, TColor BackColor,
                               TFontStyles Style) {
  TFontInfo& f = Add();
  f.FontName = Name;
  f.Size = Size;
  f.Color = Color;
  f.BackColor = BackColor;
  f.Style = Style;
  return f;
}

TFontInfo& TFontInfos::AddFontEx(const UnicodeString& Name, int Size, TColor Color, TColor BackColor,
                                 TFontStyles Style, int Charset) {
  TFontInfo& f = AddFont(Name, Size, Color, BackColor, Style);
  f.Charset = Charset;
  return f;
}

TFontInfo& TFontInfos::GetItem(int Index) const {
  // An index out of range answers the invalid style rather than failing.
  if (Index < 0 || Index >= Count()) return GetInvalidItem();
  return Items(Index);
}

void TFontInfos::SetItem(int Index, const TFontInfo& Value) { Items(Index).Assign(Value); }

TFontInfo& TFontInfos::GetInvalidItem() const {
  // The invalid style is made on the first request and kept from then on. When the collection is
  // not empty, it takes style 0's look before being set to white on red.
  if (!invalid_) {
    auto* self = const_cast<TFontInfos*>(this);  // made on first use, as part of reading
    invalid_ = self->NewStyle();
    if (Count() > 0) invalid_->Assign(Items(0));
    invalid_->BackColor = clRed;
    invalid_->Color = clWhite;
  }
  return *invalid_;
}

void TFontInfos::SetInvalidItem(const TFontInfo& Value) { GetInvalidItem().Assign(Value); }

int TFontInfos::FindSuchStyle(int BaseStyle, const TFontInfo& Style, const TRVFontInfoProperties& Mask) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  // The base and the candidates are compared in the Mask properties with the others ignored, and
  // each candidate is also compared with the base with Mask ignored. For FindStyleWithFontSize(2,
  // 12), style 2 is returned if it is already 12 points. Otherwise the first other style of 12
  // points that matches style 2 in everything else is returned, or -1.
  const TRVFontInfoProperties others = kAllFontProperties - Mask;
  const TFontInfo& base = Items(BaseStyle);
  if (base.IsEqual(Style, others)) return BaseStyle;
  for (int i = 0; i < Count(); ++i) {
    if (i == BaseStyle) continue;
    const TFontInfo& candidate = Items(i);
    if (candidate.IsEqual(Style, others) && candidate.IsEqual(base, Mask)) return i;
  }
  return -1;
}

int TFontInfos::FindStyleWithFont(int BaseStyle, const TFont& Font) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.AssignFont(Font);
  // The mask is exactly the properties AssignFont just overwrote.
  return FindSuchStyle(BaseStyle, wanted,
                       TRVFontInfoProperties{rvfiFontName, rvfiSize, rvfiColor, rvfiBold, rvfiItalic, rvfiUnderline,
                                             rvfiStrikeout, rvfiCharset});
}

int TFontInfos::FindStyleWithFontSize(int BaseStyle, int Size) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.Size = Size;
  return FindSuchStyle(BaseStyle, wanted, TRVFontInfoProperties{rvfiSize});
}

int TFontInfos::FindStyleWithColor(int BaseStyle, TColor Color, TColor BackColor) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.Color = Color;
  wanted.BackColor = BackColor;
  return FindSuchStyle(BaseStyle, wanted, TRVFontInfoProperties{rvfiColor, rvfiBackColor});
}

int TFontInfos::FindStyleWithFontName(int BaseStyle, const UnicodeString& FontName) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.FontName = FontName;
  return FindSuchStyle(BaseStyle, wanted, TRVFontInfoProperties{rvfiFontName});
}

int TFontInfos::FindStyleWithCharset(int BaseStyle, int Charset) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.Charset = Charset;
  return FindSuchStyle(BaseStyle, wanted, TRVFontInfoProperties{rvfiCharset});
}

int TFontInfos::FindStyleWithFontStyle(int BaseStyle, TFontStyles Value, TFontStyles Mask) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  TFontInfo wanted;
  wanted.Assign(Items(BaseStyle));
  // Font styles outside Mask are kept and those inside it come from Value: Style {fsBold}, Mask
  // {fsItalic} and Value {fsItalic} give {fsBold, fsItalic}.
  wanted.Style = (wanted.Style - Mask) + (Value * Mask);
  return FindSuchStyle(BaseStyle, wanted, PropertiesOfStyles(Mask));
}

}  // namespace quorix
