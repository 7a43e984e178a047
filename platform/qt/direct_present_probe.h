#pragma once
// Where a test sees the regions a client widget copies straight into its
// window's backing store, outside a paint event (an animation tick's
// pictures).
//
// Private to the platform: the testing layer (platform/qt/testing/) sets it
// while a test records what reaches a window. With none attached it is null,
// so a present pays one test of a pointer.

class QRegion;
class QWidget;

namespace quorix {

using TDirectPresentProbe = void (*)(const QWidget& client, const QRegion& region);
inline TDirectPresentProbe DirectPresentProbe = nullptr;

}  // namespace quorix
