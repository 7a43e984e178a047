#pragma once
// Plain value types shared by every layer: colours, points, rectangles and the
// two integer helpers the layout arithmetic is written in.

#include <cstdint>
#include <string_view>

#include "platform/export.h"

namespace quorix {

/// A colour value: red in the low byte, then green, then blue. A value with the
/// high byte set names a system colour (resolved by the toolkit's palette);
/// clNone means "no colour".
using TColor = std::int32_t;

/// The colour of red, green and blue components (0 to 255 each).
constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
/// The red component of an RGB colour.
constexpr int GetRValue(TColor c) { return c & 0xFF; }
/// The green component of an RGB colour.
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
/// The blue component of an RGB colour.
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

/// No colour (transparent, or "not set").
constexpr TColor clNone = 0x1FFFFFFF;
/// The default colour of whatever is drawn.
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;  ///< Black.
constexpr TColor clMaroon = 0x000080;  ///< Maroon.
constexpr TColor clGreen = 0x008000;  ///< Green.
constexpr TColor clOlive = 0x008080;  ///< Olive.
constexpr TColor clNavy = 0x800000;  ///< Navy.
constexpr TColor clPurple = 0x800080;  ///< Purple.
constexpr TColor clTeal = 0x808000;  ///< Teal.
constexpr TColor clGray = 0x808080;  ///< Gray.
constexpr TColor clSilver = 0xC0C0C0;  ///< Silver.
constexpr TColor clRed = 0x0000FF;  ///< Red.
constexpr TColor clLime = 0x00FF00;  ///< Lime.
constexpr TColor clYellow = 0x00FFFF;  ///< Yellow.
constexpr TColor clBlue = 0xFF0000;  ///< Blue.
constexpr TColor clFuchsia = 0xFF00FF;  ///< Fuchsia.
constexpr TColor clAqua = 0xFFFF00;  ///< Aqua.
constexpr TColor clWhite = 0xFFFFFF;  ///< White.

/// System colours: the high byte set, the low byte the system colour index; ColorToRGB resolves them through
/// the toolkit's palette.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;  ///< The system colour "scroll bar".
constexpr TColor clBackground = clSystemColor | 1;  ///< The system colour "background".
constexpr TColor clActiveCaption = clSystemColor | 2;  ///< The system colour "active caption".
constexpr TColor clInactiveCaption = clSystemColor | 3;  ///< The system colour "inactive caption".
constexpr TColor clMenu = clSystemColor | 4;  ///< The system colour "menu".
constexpr TColor clWindow = clSystemColor | 5;  ///< The system colour "window".
constexpr TColor clWindowFrame = clSystemColor | 6;  ///< The system colour "window frame".
constexpr TColor clMenuText = clSystemColor | 7;  ///< The system colour "menu text".
constexpr TColor clWindowText = clSystemColor | 8;  ///< The system colour "window text".
constexpr TColor clCaptionText = clSystemColor | 9;  ///< The system colour "caption text".
constexpr TColor clActiveBorder = clSystemColor | 10;  ///< The system colour "active border".
constexpr TColor clInactiveBorder = clSystemColor | 11;  ///< The system colour "inactive border".
constexpr TColor clAppWorkSpace = clSystemColor | 12;  ///< The system colour "application work space".
constexpr TColor clHighlight = clSystemColor | 13;  ///< The system colour "highlight".
constexpr TColor clHighlightText = clSystemColor | 14;  ///< The system colour "highlight text".
constexpr TColor clBtnFace = clSystemColor | 15;  ///< The system colour "button face".
constexpr TColor clBtnShadow = clSystemColor | 16;  ///< The system colour "button shadow".
constexpr TColor clGrayText = clSystemColor | 17;  ///< The system colour "gray text".
constexpr TColor clBtnText = clSystemColor | 18;  ///< The system colour "button text".
constexpr TColor clInactiveCaptionText = clSystemColor | 19;  ///< The system colour "inactive caption text".
constexpr TColor clBtnHighlight = clSystemColor | 20;  ///< The system colour "button highlight".
constexpr TColor cl3DDkShadow = clSystemColor | 21;  ///< The system colour "3-D dark shadow".
constexpr TColor cl3DLight = clSystemColor | 22;  ///< The system colour "3-D light".
constexpr TColor clInfoText = clSystemColor | 23;  ///< The system colour "info text".
constexpr TColor clInfoBk = clSystemColor | 24;  ///< The system colour "info background".

/// Whether c names a system colour rather than an RGB value.
constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

/// Resolves a system colour to RGB through the toolkit's palette (identity for
/// RGB values). The palette is installed by the toolkit layer; without one a
/// fixed classic table answers, so toolkit-free tests get stable values.
QUORIX_RICHVIEW_EXPORT TColor ColorToRGB(TColor c);
/// Gives the RGB value of system colour number index.
using SystemColorResolver = TColor (*)(int index);
/// Installs the function ColorToRGB resolves system colours with (the toolkit layer does so); nullptr goes back to
/// the fixed table.
QUORIX_RICHVIEW_EXPORT void SetSystemColorResolver(SystemColorResolver resolver);

/// The opaque colour a name gives: "#rrggbb", "#rgb" or a colour name the
/// toolkit knows ("white", "navy", "lightgray"), letter case ignored. False for
/// anything else, a colour that is not opaque ("transparent") included.
QUORIX_RICHVIEW_EXPORT bool TryColorFromName(std::string_view name, TColor& color);

/// A point, in pixels.
struct QUORIX_RICHVIEW_EXPORT TPoint {
  /// Horizontal, from the left.
  int X = 0;
  /// Vertical, from the top.
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A size, in pixels.
struct QUORIX_RICHVIEW_EXPORT TSize {
  /// The width.
  int cx = 0;
  /// The height.
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

/// A rectangle whose right and bottom edges are exclusive.
struct QUORIX_RICHVIEW_EXPORT TRect {
  /// The left edge (included), pixels.
  int Left = 0;
  /// The top edge (included), pixels.
  int Top = 0;
  /// The right edge (excluded), pixels.
  int Right = 0;
  /// The bottom edge (excluded), pixels.
  int Bottom = 0;

  /// Right minus Left.
  constexpr int Width() const { return Right - Left; }
  /// Bottom minus Top.
  constexpr int Height() const { return Bottom - Top; }
  /// Whether the rectangle holds no pixel.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  /// Whether p is inside (right and bottom edges excluded).
  constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle of four edges.
constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
/// The rectangle at left, top of width by height.
constexpr TRect Bounds(int left, int top, int width, int height) {
  return TRect{left, top, left + width, top + height};
}
/// Moves r by dx, dy.
QUORIX_RICHVIEW_EXPORT void OffsetRect(TRect& r, int dx, int dy);
/// Grows r by dx on the left and right and dy on the top and bottom (shrinks it for negative values).
QUORIX_RICHVIEW_EXPORT void InflateRect(TRect& r, int dx, int dy);
/// The common part of two rectangles; false (and an empty result) when they do not meet.
QUORIX_RICHVIEW_EXPORT bool IntersectRect(TRect& result, const TRect& a, const TRect& b);
/// The smallest rectangle holding both; an empty rectangle adds nothing.
QUORIX_RICHVIEW_EXPORT TRect UnionRect(const TRect& a, const TRect& b);

/// a * b / c with a 64-bit intermediate, rounded to the nearest integer (halves
/// away from zero). Division by zero yields -1, the classic platform answer.
QUORIX_RICHVIEW_EXPORT int MulDiv(int a, int b, int c);

/// Integer division truncating toward zero (what C++ does; named so that the
/// layout code reads as its arithmetic is written).
constexpr int IntDiv(int a, int b) { return a / b; }

}  // namespace quorix
