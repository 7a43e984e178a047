/*
 * Paints a control's background: first a solid colour, when FillsWithColor says the picture leaves
 * some of the area uncovered, then the picture placed according to ImageStyle. Painting prefers
 * the palette copy ImageCopy over Image whenever that copy exists, and UpdatePaletted is what
 * drops and rebuilds the copy. Tiled styles go through DrawTiles, and every other style places one
 * picture through the local place helper.
 */
#include "richview/layout/background.h"

#include <algorithm>

namespace quorix {

TRVBackground::TRVBackground() = default;

TRVBackground::~TRVBackground() = default;

// Only bsTiledAndScrolled moves with the document, so every other style that draws a picture needs
// a full repaint when the document scrolls.
bool TRVBackground::ScrollRequiresFullRedraw() const {
  return !Image->GetEmpty() && ImageStyle != bsNoBitmap && ImageStyle != bsTiledAndScrolled;
}

bool TRVBackground::IsSemitransparent() const { return Visible() && Image->GetTransparent(); }

// The old copy is always dropped first. With rvpaAssignPalette the original image takes the
// palette and no copy is made; any other action leaves no copy.
void TRVBackground::UpdatePaletted(TRVPaletteAction PaletteAction, HPALETTE Palette, const TRVLogPalette* LogPalette) {
  ImageCopy.reset();
  if (Palette == 0 || !LogPalette) return;  // a true-colour display needs no copies
  if (PaletteAction == rvpaAssignPalette) {
    Image->SetPalette(Palette);
  } else if ((PaletteAction == rvpaCreateCopies || PaletteAction == rvpaCreateCopiesEx) && !Image->GetEmpty()) {
    auto copy = std::make_unique<TBitmap>(*Image);
    copy->SetPalette(Palette);
    ImageCopy = std::move(copy);
  }
}

// Tile indices run over the rectangle shifted by the scroll offsets, and each tile is moved back
// by the offsets and by (x0, y0) into canvas coordinates. For example, with pw 32, Rect from 0 to
// 100 and HOffs 50, i runs from 1 to 4, and the first tile starts at 32 - 50 - x0.
void TRVBackground::DrawTiles(TCanvas& Canvas, TGraphic& Picture, const TRect& Rect, int x0, int y0, int HOffs,
                              int VOffs, bool Direct) const {
  const int pw = Picture.GetWidth();
  const int ph = Picture.GetHeight();
  auto* bitmap = Direct ? dynamic_cast<TBitmap*>(&Picture) : nullptr;
  for (int j = (Rect.Top + VOffs) / ph; j <= (Rect.Bottom + VOffs) / ph; ++j) {
    for (int i = (Rect.Left + HOffs) / pw; i <= (Rect.Right + HOffs) / pw; ++i) {
      const int x = i * pw - HOffs - x0;
      const int y = j * ph - VOffs - y0;
      if (bitmap)
        Canvas.DrawBitmap(x, y, *bitmap);
      else
        Canvas.Draw(x, y, Picture);
    }
  }
}

// Stretched and tiled pictures that are opaque cover the whole area, so the fill is skipped for
// them. A missing, transparent or undrawn picture, or a pinned one, leaves the colour to show;
// clNone never fills.
bool TRVBackground::FillsWithColor(TColor Color) const {
  const TGraphic* picture = ImageCopy ? ImageCopy.get() : Image.get();
  const bool hasPicture = picture && !picture->GetEmpty();
  const bool pinned = ImageStyle >= bsCentered && ImageStyle <= bsBottomRight;
  return Color != clNone && (!hasPicture || picture->GetTransparent() || ImageStyle == bsNoBitmap || pinned);
}

void TRVBackground::Draw(TCanvas& Canvas, TRect Rect, int HOffs, int VOffs, int Left, int Top, int Width,
                         int Height, TColor Color, bool Clipping, bool PrintSimulation) const {
  TGraphic* picture = ImageCopy ? ImageCopy.get() : Image.get();
  if (Clipping) {
    Canvas.SaveState();
    Canvas.IntersectClipRect(Rect);
    const TPoint origin = Canvas.GetOrigin();
    Canvas.SetOrigin(origin.X + Rect.Left, origin.Y + Rect.Top);
  }
  // After the shift Rect is relative to the client area, and its corner (x0, y0) is subtracted
  // from client positions to reach the canvas, whose origin is Rect's corner. For example, with
  // client Left 10 and Rect.Left 30, x0 is 20 and a top-left picture is drawn at -20.
  OffsetRect(Rect, -Left, -Top);
  const int x0 = Rect.Left;
  const int y0 = Rect.Top;
  const bool hasPicture = picture && !picture->GetEmpty();
  if (FillsWithColor(Color)) {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = ColorToRGB(Color);
    // The fill starts at (0, 0) because the canvas origin stands for Rect's corner.
    Canvas.FillRect(quorix::Rect(0, 0, Rect.Width(), Rect.Height()));
  }
  if (hasPicture && ImageStyle != bsNoBitmap) {
    const int pw = picture->GetWidth();
    const int ph = picture->GetHeight();
    // Bitmaps are copied pixel for pixel; other pictures draw themselves.
    const bool direct = dynamic_cast<TBitmap*>(picture) && ImageStyle != bsStretched && !PrintSimulation;
    auto place = [&](int x, int y) {
      if (direct)
        Canvas.DrawBitmap(x - x0, y - y0, static_cast<TBitmap&>(*picture));
      else
        Canvas.Draw(x - x0, y - y0, *picture);
    };
    switch (ImageStyle) {
      case bsStretched: Canvas.StretchDraw(quorix::Rect(-x0, -y0, Width - x0, Height - y0), *picture); break;
      case bsTiled: DrawTiles(Canvas, *picture, Rect, x0, y0, 0, 0, direct); break;
      case bsTiledAndScrolled: DrawTiles(Canvas, *picture, Rect, x0, y0, HOffs, VOffs, direct); break;
      // Centring uses integer halves; for example, Width 101 and pw 50 place the picture at x 25.
      case bsCentered: place((Width - pw) / 2, (Height - ph) / 2); break;
      case bsTopLeft: place(0, 0); break;
      case bsTopRight: place(Width - pw, 0); break;
      case bsBottomLeft: place(0, Height - ph); break;
      case bsBottomRight: place(Width - pw, Height - ph); break;
      case bsNoBitmap: break;
    }
  }
  // The restore pairs with the SaveState above, and both happen only when Clipping is set.
  if (Clipping) Canvas.RestoreState();
}

}  // namespace quorix
