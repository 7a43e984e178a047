// TCustomControl on Qt Widgets: the scroll bars. The bars' Qt state is only a
// mirror of the classic scroll information we keep ourselves: whatever the
// user does to a bar becomes a Scroll command, and afterwards the bar is set
// back to what the control stored, so the control alone decides where the
// bar stands.

#include "platform/qt/custom_control_impl.h"

#include <QBackingStore>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QStyleHints>
#include <QGuiApplication>
#include <QInputMethod>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/bitmap_canvas.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/control_window.h"
#include "platform/qt/direct_present_probe.h"
#include "platform/qt/drag_probe.h"
#include "platform/qt/gui_application.h"
#include "platform/qt/hint_tip.h"
#include "platform/qt/input_conversions.h"
#include "platform/qt/mime_content.h"

namespace quorix {

// The bar mirrors the stored information; its own signals stay quiet.
void TCustomControl::Impl::ApplyToBar(TScrollBarKind kind) {
  QScrollBar* bar = bars[kind];
  if (!bar) return;
  const TScrollInfo& i = info[kind];
  const QSignalBlocker blocker(bar);
  bar->setRange(i.Min, MaxPosition(i));
  bar->setPageStep(std::max(i.Page, 0));
  bar->setValue(i.Pos);
  bar->setSliderPosition(i.Pos);
}

void TCustomControl::Impl::SetScrollInfo(TScrollBarKind kind, const TScrollInfo& value) {
  info[kind] = value;
  info[kind].Pos = ClampPosition(value, value.Pos);
  ApplyToBar(kind);
  const bool show = BarShown(info[kind]);
  if (show == shown[kind]) return;
  shown[kind] = show;
  // May call Resize, which may set the bars again; nothing of this call is
  // used afterwards.
  Layout();
}

// A command of a bar, however it came: the control handles it, then the
// bar is put back where the control wants it.
void TCustomControl::Impl::Command(TScrollBarKind kind, TScrollCode code, int pos) {
  QPointer<BarWidget> bar = bars[kind];
  Deliver([&] { owner.Scroll(kind, code, pos); }, ekInput);
  if (bar) ApplyToBar(kind);
}

void TCustomControl::Impl::Release(TScrollBarKind kind, int pos) {
  QPointer<BarWidget> bar = bars[kind];
  Command(kind, scPosition, pos);
  if (bar) Command(kind, scEndScroll, pos);
}

void TCustomControl::Impl::BarBoxCommand(TScrollBarKind kind, TScrollCode code, int pos) {
  if (code == scPosition) {
    Release(kind, pos);
  } else {
    Command(kind, code, pos);
  }
}

}  // namespace quorix
