#pragma once
// Paragraph borders and backgrounds, with the two small rectangles of values
// they are made of.

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/types.h"
#include "richview/styles/screen_and_device.h"
#include "richview/styles/style_types.h"

namespace quorix {

/// Four distances, one per side.
class QUORIX_RICHVIEW_EXPORT TRVRect {
 public:
  /// Sets all four distances to value.
  void SetAll(int value) { Left = Top = Right = Bottom = value; }
  /// Takes source's distances.
  void Assign(const TRVRect& source) { *this = source; }
  /// Puts the four distances into r's edges.
  void AssignToRect(TRect& r) const { r = TRect{Left, Top, Right, Bottom}; }
  /// Each side of r becomes the greater of its value and this one's.
  void AssignToRectIfGreater(TRect& r) const;
  /// r.Left -= Left, r.Top -= Top, r.Right += Right, r.Bottom += Bottom.
  void InflateRect(TRect& r) const;
  /// As InflateRect, with the distances converted to sad's device pixels.
  void InflateRectSaD(TRect& r, const TRVScreenAndDevice& sad) const;
  /// Whether value has the same distances.
  bool IsEqual(const TRVRect& value) const { return *this == value; }
  /// Whether both have the same distances.
  bool operator==(const TRVRect&) const = default;

  /// The left distance in pixels.
  int Left = 0;
  /// The top distance in pixels.
  int Top = 0;
  /// The right distance in pixels.
  int Right = 0;
  /// The bottom distance in pixels.
  int Bottom = 0;
};

/// Four flags, one per side.
class QUORIX_RICHVIEW_EXPORT TRVBooleanRect {
 public:
  /// All four flags set to value.
  explicit TRVBooleanRect(bool value = true) { SetAll(value); }
  /// Sets all four flags to value.
  void SetAll(bool value) { Left = Top = Right = Bottom = value; }
  /// Sets the four flags.
  void SetValues(bool left, bool top, bool right, bool bottom) {
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
  }
  /// Takes source's flags.
  void Assign(const TRVBooleanRect& source) { *this = source; }
  /// Whether value has the same flags.
  bool IsEqual(const TRVBooleanRect& value) const { return *this == value; }
  /// Whether all four flags are value.
  bool IsAllEqual(bool value) const { return Left == value && Top == value && Right == value && Bottom == value; }
  /// Whether both have the same flags.
  bool operator==(const TRVBooleanRect&) const = default;

  /// The left side's flag.
  bool Left = true;
  /// The top side's flag.
  bool Top = true;
  /// The right side's flag.
  bool Right = true;
  /// The bottom side's flag.
  bool Bottom = true;
};

/// A paragraph's border: its style, colour, line widths (pixels), the sides drawn and its distance from the text.
class QUORIX_RICHVIEW_EXPORT TRVBorder {
 public:
  /// Takes source's properties.
  void Assign(const TRVBorder& source) { *this = source; }
  /// Whether value has the same properties.
  bool IsEqual(const TRVBorder& value) const { return *this == value; }
  /// Whether both have the same properties.
  bool operator==(const TRVBorder&) const = default;

  /// The width of all lines and gaps together.
  int GetTotalWidth() const;
  /// Draws the border around rect (rect widened by BorderOffsets).
  void Draw(const TRect& rect, TCanvas& canvas, TRVColorMode colorMode = rvcmColor) const;
  /// The same with widths and offsets converted to device pixels.
  void DrawSaD(const TRect& rect, TCanvas& canvas, const TRVScreenAndDevice& sad,
               TRVColorMode colorMode = rvcmColor) const;

  /// How the border is drawn; rvbNone: not at all.
  TRVBorderStyle Style = rvbNone;
  /// The lines' colour.
  TColor Color = clWindowText;
  /// The width of each line, in pixels.
  int Width = 1;
  /// The gap between the lines of a double or triple border, in pixels.
  int InternalWidth = 1;
  /// Which sides are drawn.
  TRVBooleanRect VisibleBorders;
  TRVRect BorderOffsets;  ///< How far the border stands outside the text on each side, in pixels.

 private:
  void DoDraw(TRect rect, TCanvas& canvas, const TRVScreenAndDevice* sad, TRVColorMode colorMode) const;
};

/// A paragraph's background: a colour filling the text area widened by offsets.
class QUORIX_RICHVIEW_EXPORT TRVBackgroundRect {
 public:
  /// Takes source's properties.
  void Assign(const TRVBackgroundRect& source) { *this = source; }
  /// Whether value has the same properties.
  bool IsEqual(const TRVBackgroundRect& value) const { return *this == value; }
  /// Whether both have the same properties.
  bool operator==(const TRVBackgroundRect&) const = default;

  /// The rectangle the background covers: rect widened by BorderOffsets.
  void PrepareDraw(TRect& rect) const { BorderOffsets.InflateRect(rect); }
  /// As PrepareDraw, with the offsets converted to sad's device pixels.
  void PrepareDrawSaD(TRect& rect, const TRVScreenAndDevice& sad) const { BorderOffsets.InflateRectSaD(rect, sad); }
  /// Fills the background rectangle of rect with Color unless it is clNone.
  void Draw(const TRect& rect, TCanvas& canvas, bool printing, TRVColorMode colorMode) const;

  /// The background colour; clNone: none.
  TColor Color = clNone;
  TRVRect BorderOffsets;  ///< How far the background reaches beyond the text on each side, in pixels.
};

}  // namespace quorix
