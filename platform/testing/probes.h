#pragma once
// What tests read of the toolkit's state that the platform's interface does
// not offer, as nothing in the product needs it.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include <memory>
#include <vector>

#include "platform/custom_control.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

// The text of the hint tip that is up now, as the tip shows it (text the tip
// reads as markup gives the characters it draws); empty when none is.
UnicodeString ShownHintText();

// The pixels the control's window holds for its client area now, what goes
// to the screen at the next flush, as a bitmap of the client's size in
// device pixels (its surface's size); an empty bitmap when the window keeps
// no pixels of its own.
TBitmap WindowPixels(TCustomControl& control);

// Records what goes from a control's surface to its window, and on to the
// screen, while the recorder lives: one entry per paint the client widget
// receives and per region the control copies to the window outside a paint
// (an animation tick's pictures), holding that region's rectangles in client
// coordinates.
class TPaintRecorder {
 public:
  explicit TPaintRecorder(TCustomControl& control);
  ~TPaintRecorder();
  TPaintRecorder(const TPaintRecorder&) = delete;
  TPaintRecorder& operator=(const TPaintRecorder&) = delete;

  const std::vector<std::vector<TRect>>& Paints() const;
  void Clear();

 private:
  struct Filter;
  std::unique_ptr<Filter> filter_;
};

}  // namespace quorix
