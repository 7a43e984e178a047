#pragma once
// TRVBackground, the background a formatted document is painted on: a colour
// fill and an optional picture placed by one of the background styles
// (stretched, tiled with the window or with the document, or pinned to a
// corner or the centre). The control owns one and hands it out as the
// document's window answer; the document's painting and the animators that
// redraw what lies behind a picture draw it.

#include <memory>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "richview/document/rv_types.h"

namespace quorix {

struct TRVLogPalette;

/// How the background picture is placed in the control: none, stretched, tiled (fixed or scrolling with the
/// document), centred, or in a corner.
enum TBackgroundStyle {
  bsNoBitmap,
  bsStretched,
  bsTiled,
  bsTiledAndScrolled,
  bsCentered,
  bsTopLeft,
  bsTopRight,
  bsBottomLeft,
  bsBottomRight,
};

/// A control's background: a colour and, optionally, a picture placed as ImageStyle says. The control owns it
/// (TCustomRichView::Background).
class QUORIX_RICHVIEW_EXPORT TRVBackground {
 public:
  /// A background without a picture.
  TRVBackground();
  TRVBackground(const TRVBackground&) = delete;
  TRVBackground& operator=(const TRVBackground&) = delete;
  ~TRVBackground();

  /// Paints the part Rect of the client area onto Canvas, whose origin stands
  /// for Rect's top-left corner (when Clipping, the canvas is clipped to Rect
  /// and its origin moved there first). HOffs and VOffs are the document's
  /// scroll offsets; (Left, Top, Width, Height) is the client area.
  void Draw(TCanvas& Canvas, TRect Rect, int HOffs, int VOffs, int Left, int Top, int Width, int Height,
            TColor Color, bool Clipping, bool PrintSimulation) const;
  /// Whether Draw fills all of its rectangle with Color (before any picture):
  /// then nothing under the background shows through.
  bool FillsWithColor(TColor Color) const;
  /// Whether scrolling must repaint everything: a picture that does not move
  /// with the document.
  bool ScrollRequiresFullRedraw() const;
  /// Drops the palette copy and, on a palette display, makes a new one.
  void UpdatePaletted(TRVPaletteAction PaletteAction, HPALETTE Palette, const TRVLogPalette* LogPalette);

  /// The background picture.
  TBitmap& GetBitmap() { return *Image; }
  /// The background picture.
  const TBitmap& GetBitmap() const { return *Image; }
  /// Whether there is no picture.
  bool Empty() const { return Image->GetEmpty(); }
  /// Whether anything but the colour shows.
  bool Visible() const { return ImageStyle != bsNoBitmap && !Empty(); }
  /// Makes the picture a copy of Source.
  void AssignImage(const TBitmap& Source) { Image->Assign(&Source); }
  /// Drops the picture.
  void FreeImage() { Image->Assign(nullptr); }
  /// Whether the colour shows through the picture somewhere.
  bool IsSemitransparent() const;

  /// The picture, owned by the background.
  std::unique_ptr<TBitmap> Image = std::make_unique<TBitmap>();
  /// A palette copy of the picture, or nullptr.
  std::unique_ptr<TGraphic> ImageCopy;
  /// How the picture is placed.
  TBackgroundStyle ImageStyle = bsNoBitmap;

 private:
  void DrawTiles(TCanvas& Canvas, TGraphic& Picture, const TRect& Rect, int x0, int y0, int HOffs, int VOffs,
                 bool Direct) const;
};

}  // namespace quorix
