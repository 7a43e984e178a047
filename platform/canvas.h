#pragma once
// The drawing surface every picture, style and painter draws on. An interface:
// the real implementation draws with the toolkit on a bitmap's pixels
// (platform/qt/), tests use a canvas with fixed text metrics (tests/support/).
//
// The canvas keeps its font, brush and pen as plain value members; the
// implementation reads them at each call, so callers change them freely.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/sets.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

class TBitmap;
class TGraphic;

/// A font style.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// A set of font styles.
using TFontStyles = TSet<TFontStyle, 8>;

/// Whether a font's characters all have one width.
enum TFontPitch { fpDefault, fpVariable, fpFixed };

/// The character set of the system's code page.
constexpr int DEFAULT_CHARSET = 1;
/// The weight of a normal font.
constexpr int FW_NORMAL = 400;
/// The weight of a bold font.
constexpr int FW_BOLD = 700;

/// The platform's logical-font record: what a font is created from.
struct QUORIX_RICHVIEW_EXPORT TLogFont {
  int lfHeight = 0;  ///< < 0: character height in pixels; > 0: cell height; 0: default
  int lfWidth = 0;   ///< average character width, 0 = natural
  int lfEscapement = 0;  ///< Angle of the text line, tenths of a degree.
  int lfOrientation = 0;  ///< Angle of each character, tenths of a degree.
  int lfWeight = FW_NORMAL;  ///< FW_NORMAL, FW_BOLD or between.
  bool lfItalic = false;  ///< Italic.
  bool lfUnderline = false;  ///< Underlined.
  bool lfStrikeOut = false;  ///< Struck out.
  int lfCharSet = DEFAULT_CHARSET;  ///< Character set.
  int lfPitchAndFamily = 0;  ///< Pitch and family bits; 0: default.
  UnicodeString lfFaceName;  ///< The font family.
};

/// A canvas's font. Height < 0 is the character height in pixels (the usual
/// form); Size is the same in points at PixelsPerInch.
class QUORIX_RICHVIEW_EXPORT TFont {
 public:
  /// The font family.
  UnicodeString Name = u"MS Sans Serif";
  /// The character height in pixels, negative (see the class).
  int Height = -11;
  /// Bold, italic, underline, strike-out.
  TFontStyles Style;
  /// The text colour.
  TColor Color = clWindowText;
  /// The character set.
  int Charset = DEFAULT_CHARSET;
  /// The pitch asked for.
  TFontPitch Pitch = fpDefault;
  /// The resolution Height is meant for.
  int PixelsPerInch = 96;
  /// When set, the font was created from a logical-font record and Width holds
  /// its average character width (scaled fonts of the text styles).
  int Width = 0;

  /// The size in points.
  int GetSize() const { return -MulDiv(Height, 72, PixelsPerInch); }
  /// Sets the size in points.
  void SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }
  /// Takes the font of a logical-font record.
  void AssignLogFont(const TLogFont& lf);
  /// The font as a logical-font record.
  TLogFont ToLogFont() const;
  /// Whether both fonts are the same in every property.
  bool operator==(const TFont&) const = default;
};

/// Whether a brush fills (solid) or not (clear).
enum TBrushStyle { bsSolid, bsClear };

/// A canvas's brush: what fills.
class QUORIX_RICHVIEW_EXPORT TBrush {
 public:
  /// The fill colour.
  TColor Color = clWhite;
  /// Whether it fills.
  TBrushStyle Style = bsSolid;
};

/// How a pen draws lines.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
/// How a pen's pixels combine with those under them: copied, XORed, inverted.
enum TPenMode { pmCopy, pmXor, pmNot };

/// A canvas's pen: what draws lines and frames.
class QUORIX_RICHVIEW_EXPORT TPen {
 public:
  /// The line colour.
  TColor Color = clBlack;
  int Width = 1;  ///< The line width in pixels.
  /// How lines are drawn.
  TPenStyle Style = psSolid;
  /// How the pixels combine.
  TPenMode Mode = pmCopy;
};

/// Text metrics of the selected font, in pixels.
struct QUORIX_RICHVIEW_EXPORT TTextMetric {
  int tmHeight = 0;  ///< Ascent + descent.
  int tmAscent = 0;  ///< Above the baseline.
  int tmDescent = 0;  ///< Below the baseline.
  int tmInternalLeading = 0;  ///< Accent room inside tmHeight.
  int tmExternalLeading = 0;  ///< Room the font asks for between lines.
  int tmAveCharWidth = 0;  ///< Average character width.
  int tmMaxCharWidth = 0;  ///< Widest character.
  int tmWeight = FW_NORMAL;  ///< Weight.
  int tmOverhang = 0;  ///< Extra width of synthesised styles.
  int tmDigitizedAspectX = 96;  ///< Horizontal resolution the font was made for.
  int tmDigitizedAspectY = 96;  ///< Vertical resolution the font was made for.
  char16_t tmFirstChar = 0x20;  ///< First character the font has.
  char16_t tmLastChar = 0xFFFC;  ///< Last character the font has.
  char16_t tmDefaultChar = 0x1F;  ///< Character shown for missing ones.
  char16_t tmBreakChar = 0x20;  ///< The word-break character.
  bool tmItalic = false;  ///< Italic.
  bool tmUnderlined = false;  ///< Underlined.
  bool tmStruckOut = false;  ///< Struck out.
  int tmPitchAndFamily = 0;  ///< Pitch and family bits.
  int tmCharSet = DEFAULT_CHARSET;  ///< Character set.
};

/// Outline metrics: the sizes and offsets of sub- and superscript, the underline
/// and the strike-out line.
struct QUORIX_RICHVIEW_EXPORT TOutlineTextMetric {
  TTextMetric otmTextMetrics;  ///< The plain metrics.
  TPoint otmptSubscriptSize;  ///< Subscript character size, pixels.
  TPoint otmptSubscriptOffset;  ///< Subscript offset below the baseline, pixels.
  TPoint otmptSuperscriptSize;  ///< Superscript character size, pixels.
  TPoint otmptSuperscriptOffset;  ///< Superscript offset above the baseline, pixels.
  int otmsStrikeoutSize = 0;  ///< Strike-out line thickness, pixels.
  int otmsStrikeoutPosition = 0;  ///< Strike-out line position above the baseline, pixels.
  int otmsUnderscoreSize = 0;  ///< Underline thickness, pixels.
  int otmsUnderscorePosition = 0;  ///< Underline position (negative: below the baseline), pixels.
};

/// Text alignment flags of TextOut: horizontal and vertical reference point.
enum : unsigned {
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_RTLREADING = 256,
};

using HPALETTE = std::uintptr_t;  ///< 0 = no palette

/// Columns [Left, Right) of drawn text, from the left edge of its cell.
struct TTextSpan {
  int Left = 0;   ///< The first column covered.
  int Right = 0;  ///< The column after the last one covered.
  /// Spans are equal when they cover the same columns.
  bool operator==(const TTextSpan&) const = default;
};

/// Sorts spans from left to right and joins those that touch or overlap.
QUORIX_RICHVIEW_EXPORT void JoinTextSpans(std::vector<TTextSpan>& spans);

/// What GetPixel answers for a point outside the bitmap or the clipping.
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFFu);

/// A transparency mask: one flag per pixel of a bitmap, true where the bitmap's
/// pixel is transparent (the destination shows through).
struct QUORIX_RICHVIEW_EXPORT TMask {
  int Width = 0;   ///< The bitmap's width in pixels.
  int Height = 0;  ///< The bitmap's height in pixels.
  std::vector<std::uint8_t> Transparent;  ///< Width * Height, row by row
  /// Whether pixel x, y is transparent.
  bool IsTransparent(int x, int y) const { return Transparent[static_cast<std::size_t>(y) * Width + x] != 0; }
};

/// A surface to draw on: a bitmap, a window's surface, a page. Coordinates are pixels of the device, moved by the
/// origin and limited by the clipping. The toolkit layer makes canvases (CreateBitmapCanvas, TBitmap::Canvas, a
/// control's Canvas).
class QUORIX_RICHVIEW_EXPORT TCanvas {
 public:
  virtual ~TCanvas() = default;

  /// The font text is drawn in.
  TFont Font;
  /// The brush fills use.
  TBrush Brush;
  /// The pen lines use.
  TPen Pen;

  // --- fills, frames, lines (brush and pen as set) ---
  /// Fills rect with the brush (nothing with a clear brush).
  virtual void FillRect(const TRect& rect) = 0;
  /// A one-pixel frame inside rect in the brush colour.
  virtual void FrameRect(const TRect& rect) = 0;
  /// A frame in the pen (unless psClear) with the inside in the brush (unless
  /// bsClear); right and bottom exclusive.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  /// As Rectangle(x1, y1, x2, y2) for r.
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  /// The keyboard-focus frame on the border pixels of rect: every other pixel
  /// in the window-text colour, the others in the window colour, so that it
  /// shows on any background. Leaves the brush solid.
  void DrawFocusRect(const TRect& rect);
  /// Moves the current position to (x, y).
  virtual void MoveTo(int x, int y) = 0;
  /// A line in the pen from the current position to (x, y), the end point excluded.
  virtual void LineTo(int x, int y) = 0;
  /// The colour of the pixel at (x, y); CLR_INVALID outside the surface or the clipping.
  virtual TColor GetPixel(int x, int y) = 0;
  /// Paints the pixel at (x, y) color.
  virtual void SetPixel(int x, int y, TColor color) = 0;

  // --- text ---
  /// Writes text with its reference point at (x, y) (see SetTextAlign), in the
  /// font; with a solid brush the text's cell is filled with the brush colour.
  virtual void TextOut(int x, int y, std::u16string_view text) = 0;
  /// 8-bit text in the system code page.
  void TextOutA(int x, int y, std::string_view text) { TextOut(x, y, AnsiToUnicode(text)); }
  /// Writes text clipped to rect (ExtTextOut with clipping; opaque when the brush is solid).
  virtual void TextRect(const TRect& rect, int x, int y, std::u16string_view text) = 0;
  virtual TSize TextExtent(std::u16string_view text) = 0;  ///< The width and height of text in the font, in pixels.
  /// The extent of 8-bit text in the system code page.
  TSize TextExtentA(std::string_view text) { return TextExtent(AnsiToUnicode(text)); }
  /// The width of text in pixels.
  int TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
  /// The height of text in pixels.
  int TextHeight(std::u16string_view text) { return TextExtent(text).cy; }
  /// The extent of the whole text, how many leading characters fit into
  /// maxExtent, and (when dx is given) the extent of each prefix: dx[i] is the
  /// width of the first i + 1 characters.
  virtual TSize TextExtentFit(std::u16string_view text, int maxExtent, int& fit, std::vector<int>* dx = nullptr) = 0;
  /// A guess at how many leading characters of text fit into maxExtent, for a
  /// search to measure around: shaped text is guessed from where its
  /// characters stand in the text shaped whole, which a prefix ending inside
  /// a joined word, shaped on its own, differs from by a pixel or two. By
  /// default the fit of TextExtentFit.
  virtual int TextFitGuess(std::u16string_view text, int maxExtent) {
    int fit = 0;
    TextExtentFit(text, maxExtent, fit);
    return fit;
  }
  /// Where the caret stands at each position 0..text.size() of text drawn at
  /// x = 0 in the font and the reading order (TA_RTLREADING): runs of the
  /// other direction inside the text are ordered as they are drawn, so the
  /// carets need not rise from left to right. Where the direction changes the
  /// caret stays beside the character before it. By default the prefix
  /// widths of TextExtentFit, from the right edge in right-to-left reading.
  virtual void TextCarets(std::u16string_view text, std::vector<int>& carets);
  /// The position (0..text.size()) nearest column x of text drawn at x = 0:
  /// before the character under x when x lies in the half it is read from,
  /// after it otherwise.
  virtual int TextPositionAt(std::u16string_view text, int x);
  /// The columns that the characters [from, to) of text drawn at x = 0 cover,
  /// left to right, with neighbouring spans joined: one span in text of one
  /// direction, more where the characters are not drawn side by side.
  virtual void TextSpans(std::u16string_view text, int from, int to, std::vector<TTextSpan>& spans);
  /// The metrics of the font, in pixels.
  virtual TTextMetric GetTextMetrics() = 0;
  /// False when the font has no outline metrics.
  virtual bool GetOutlineTextMetrics(TOutlineTextMetric& metrics) = 0;
  /// Extra pixels added after every character, for output and measuring.
  virtual void SetTextCharacterExtra(int extra) = 0;
  /// The extra pixels after every character.
  virtual int GetTextCharacterExtra() const = 0;
  /// Sets the reference point of TextOut (TA_ flags).
  virtual void SetTextAlign(unsigned flags) = 0;
  /// The reference point flags of TextOut.
  virtual unsigned GetTextAlign() const = 0;

  // --- pictures and pixel copies ---
  /// A plain copy of the bitmap with its top-left corner at (x, y).
  virtual void DrawBitmap(int x, int y, const TBitmap& bitmap) = 0;
  /// The bitmap stretched into dest (nearest pixel).
  virtual void StretchDrawBitmap(const TRect& dest, const TBitmap& bitmap) = 0;
  /// The bitmap stretched into dest (nearest pixel); where the mask marks a pixel
  /// transparent the destination stays as it was.
  virtual void StretchDrawMasked(const TRect& dest, const TBitmap& bitmap, const TMask& mask) = 0;
  /// Copies the source rectangle of another canvas into dest (stretched when sizes differ).
  virtual void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) = 0;
  /// A picture in its own size at (x, y), or stretched into a rectangle.
  void Draw(int x, int y, TGraphic& graphic);
  /// The picture stretched into dest.
  void StretchDraw(const TRect& dest, TGraphic& graphic);

  // --- clipping and origin ---
  /// Limits drawing to rect (in the canvas's current coordinates), intersected
  /// with the clipping already in force.
  virtual void IntersectClipRect(const TRect& rect) = 0;
  /// Removes the clipping.
  virtual void ResetClip() = 0;
  /// The bounding rectangle of the area drawing reaches, in current coordinates.
  virtual TRect GetClipRect() = 0;
  /// Moves the coordinate origin: after SetOrigin(x, y) drawing at (0, 0) lands at
  /// device point (x, y).
  virtual void SetOrigin(int x, int y) = 0;
  /// The coordinate origin, in device pixels.
  virtual TPoint GetOrigin() const = 0;
  /// Saves / restores font, brush, pen, clipping, origin, alignment and extra spacing.
  virtual void SaveState() = 0;
  /// Restores what the last SaveState saved.
  virtual void RestoreState() = 0;

  // --- device ---
  /// The bitmap this canvas draws on, when it draws on one; pixel copies from
  /// this canvas read it directly. Null for canvases without pixels of their own.
  virtual TBitmap* GetBitmap() { return nullptr; }
  /// The horizontal resolution, pixels per inch.
  virtual int PixelsPerInchX() const { return 96; }
  /// The vertical resolution, pixels per inch.
  virtual int PixelsPerInchY() const { return 96; }
  /// A palette-based device? Screens and bitmaps here never are.
  virtual bool IsPaletteDevice() const { return false; }
  /// Selects a palette on a palette device; returns the one before (0 here).
  virtual HPALETTE SelectPalette(HPALETTE palette) { (void)palette; return 0; }
  /// Maps the selected palette onto the device (nothing here).
  virtual void RealizePalette() {}
  /// A measuring context like this canvas (same resolution and font machinery),
  /// on its own 1 x 1 bitmap.
  virtual std::unique_ptr<TCanvas> CreateCompatible() = 0;
};

/// Creates the toolkit's raster canvas drawing on bitmap's pixels. Defined by the
/// toolkit layer; the bitmap must outlive the canvas.
QUORIX_RICHVIEW_EXPORT std::unique_ptr<TCanvas> CreateBitmapCanvas(TBitmap& bitmap);

}  // namespace quorix
