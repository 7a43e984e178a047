#pragma once
// Screen and device resolutions for formatting on another device (a printer,
// a preview), and the conversions from screen pixels to device pixels.

#include "platform/export.h"
#include "platform/types.h"

namespace quorix {

/// The resolutions of the screen and of an output device (a printer, a page picture), for laying out at the
/// device's resolution what is measured in screen pixels.
struct QUORIX_RICHVIEW_EXPORT TRVScreenAndDevice {
  /// The screen's horizontal resolution, pixels per inch.
  int ScreenDpiX = 96;
  /// The screen's vertical resolution, pixels per inch.
  int ScreenDpiY = 96;
  /// The device's horizontal resolution, pixels per inch.
  int DeviceDpiX = 96;
  /// The device's vertical resolution, pixels per inch.
  int DeviceDpiY = 96;
  /// The device's left margin, in device pixels.
  int DeviceLeftMargin = 0;
  /// The device's right margin, in device pixels.
  int DeviceRightMargin = 0;
};

/// Screen pixels to device pixels; the identity without a record or on screen.
inline int RV_XToDevice(int v, const TRVScreenAndDevice* sad) {
  return sad ? MulDiv(v, sad->DeviceDpiX, sad->ScreenDpiX) : v;
}
/// Vertical screen pixels to device pixels; the identity without a record.
inline int RV_YToDevice(int v, const TRVScreenAndDevice* sad) {
  return sad ? MulDiv(v, sad->DeviceDpiY, sad->ScreenDpiY) : v;
}

/// Horizontal screen pixels to the device pixels of sad.
inline int RV_XToDevice(int v, const TRVScreenAndDevice& sad) { return RV_XToDevice(v, &sad); }
/// Vertical screen pixels to the device pixels of sad.
inline int RV_YToDevice(int v, const TRVScreenAndDevice& sad) { return RV_YToDevice(v, &sad); }

}  // namespace quorix
