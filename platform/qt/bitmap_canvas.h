#pragma once
// The raster canvas (CreateBitmapCanvas) at a pixel density: a window's
// surface on a screen with more device pixels than logical ones (a 2x
// screen) is a bitmap of its device pixels, and the canvas drawing on it
// covers Scale x Scale of them with each logical pixel it is asked for.
// Callers keep drawing in logical coordinates and measuring in logical
// pixels: a document lays out the same at every density. Text and wide
// lines are drawn by the painter at the device resolution (crisp, not
// enlarged); fills, frames and one-pixel lines cover whole blocks; pictures
// are enlarged pixel for pixel, never smoothed.
//
// Private to platform/qt/: the custom control's surface is made with it.

#include <memory>

#include "platform/canvas.h"
#include "platform/graphics.h"

namespace quorix::qt {

class TScaledBitmapCanvas : public TCanvas {
 public:
  // Device pixels per logical pixel, each way (1 or more). Changing it keeps
  // the font, brush, pen, origin and alignment, and drops the clipping.
  virtual int Scale() const = 0;
  virtual void SetScale(int scale) = 0;
};

std::unique_ptr<TScaledBitmapCanvas> CreateScaledBitmapCanvas(TBitmap& bitmap, int scale);

}  // namespace quorix::qt
