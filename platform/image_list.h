#pragma once
// An image list: images of one size drawn by index (the pictures of bullets
// and hotspots).

#include "platform/canvas.h"
#include "platform/export.h"

namespace quorix {

/// A list of equally sized images that bullets and hotspots draw from; the program owns it and keeps it alive as
/// long as the documents that use it.
class QUORIX_RICHVIEW_EXPORT TCustomImageList {
 public:
  virtual ~TCustomImageList() = default;
  /// The images' width in pixels.
  virtual int GetWidth() const = 0;
  /// The images' height in pixels.
  virtual int GetHeight() const = 0;
  /// The number of images.
  virtual int GetCount() const = 0;
  /// Draws image index with its top-left corner at (x, y).
  virtual void Draw(TCanvas& canvas, int x, int y, int index) = 0;
};

}  // namespace quorix
