// TCustomControl on Qt Widgets: what the user does to the client widget (the
// pointer and its capture, drag and drop, the wheel, keys and text, input
// methods, the focus) delivered to the control, and its hints.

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

namespace {

int Floor(qreal v) { return static_cast<int>(std::floor(v)); }

}  // namespace

void TCustomControl::Impl::ClientMouse(QMouseEvent& event) {
  const int x = Floor(event.position().x());
  const int y = Floor(event.position().y());
  const bool doubleClick = event.type() == QEvent::MouseButtonDblClick;
  const TShiftState shift = FromQtState(event.modifiers(), event.buttons(), doubleClick);
  const TMouseButton button = FromQtButton(event.button());
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Qt keeps sending the pointer to the widget a button went down on
      // until all buttons are up: that is the capture.
      captured = true;
      Deliver([&] { owner.MouseDown(button, shift, x, y); }, ekInput);
      break;
    case QEvent::MouseButtonRelease:
      if (event.buttons() == Qt::NoButton) captured = false;
      Deliver([&] { owner.MouseUp(button, shift, x, y); }, ekInput);
      break;
    case QEvent::MouseMove:
      // A release that went elsewhere (a box opened from a handler) must
      // not leave the capture standing.
      if (event.buttons() == Qt::NoButton) captured = false;
      Deliver([&] { owner.MouseMove(shift, x, y); }, ekInput);
      break;
    default:
      break;
  }
  event.accept();
}

void TCustomControl::Impl::ClientDrag(QDropEvent& event, bool drop) {
  const QMimeData* mime = event.mimeData();
  TDragData data;
  if (mime) {
    for (const QString& type : mime->formats()) data.Types.push_back(type.toStdString());
  }
  data.Read = [mime](const std::string& type) {
    if (!mime) return std::string();
    const QByteArray bytes = mime->data(QString::fromStdString(type));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  };
  const int x = Floor(event.position().x());
  const int y = Floor(event.position().y());
  const TShiftState shift = FromQtState(event.modifiers(), event.buttons(), false);
  TDropAction action = daNone;
  Deliver([&] { action = drop ? owner.DragDrop(data, shift, x, y) : owner.DragOver(data, shift, x, y); }, ekInput);
  const Qt::DropAction wanted = action == daMove ? Qt::MoveAction : Qt::CopyAction;
  if (action == daNone || !(event.possibleActions() & wanted)) {
    event.ignore();
    return;
  }
  event.setDropAction(wanted);
  event.accept();
}

void TCustomControl::Impl::ClientDragLeave() {
  Deliver([this] { owner.DragLeave(); }, ekInput);
}

void TCustomControl::Impl::ClientLeave() {
  ForgetHintTip(client);
  Deliver([this] { owner.MouseLeave(); }, ekInput);
}

// Shows the hint at screenPos in place of whatever tip is up; an empty one
// hides the tip instead.
void TCustomControl::Impl::ShowHintAt(QPoint screenPos) {
  if (!client) return;
  const QString text = HintTipText(owner.Hint(), owner.ShowWholeHint);
  if (text.isEmpty()) {
    CancelHintTip();
    return;
  }
  ShowHintTip(client, screenPos, text);
}

bool TCustomControl::Impl::ClientHintPause(const QHelpEvent& event) {
  if (!owner.ShowHint) return false;
  const QPoint at = event.globalPos();
  DeliverEvent([this, at] { ShowHintAt(at); }, ekOther);
  return true;
}

void TCustomControl::Impl::ClientWheel(QWheelEvent& event, QPoint clientPos) {
  const QPoint angle = event.angleDelta();
  // A horizontal-only wheel (tilt, sideways swipe) still scrolls.
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  const TShiftState shift = FromQtState(event.modifiers(), event.buttons(), false);
  bool used = false;
  Deliver([&] { used = owner.MouseWheel(shift, delta, TPoint{clientPos.x(), clientPos.y()}); }, ekInput);
  // Unused, the wheel goes on to the parent.
  event.setAccepted(used);
}

void TCustomControl::Impl::BarWheel(QWheelEvent& event, QPoint framePos) {
  ClientWheel(event, client ? framePos - client->pos() : framePos);
}

bool TCustomControl::Impl::ClientKey(QKeyEvent& event) {
  int key = VirtualKeyFromQt(event.key());
  const TShiftState shift = FromQtState(event.modifiers(), QGuiApplication::mouseButtons(), false);
  if (event.type() != QEvent::KeyPress) {
    if (key == 0) return false;
    Deliver([&] { owner.KeyUp(key, shift); }, ekInput);
    return key == 0;
  }
  if (key != 0) {
    Deliver([&] { owner.KeyDown(key, shift); }, ekInput);
    if (key == 0) return true;
  }
  // What is left is text: a letter of any layout (most have no virtual
  // key of their own), unless Ctrl or Alt alone makes the key a command
  // (Alt with a letter is a menu's; Ctrl+Alt is AltGr where the system
  // reports it so).
  const bool command = shift.Contains(ssCtrl) != shift.Contains(ssAlt);
  const QString text = event.text();
  if (command || text.isEmpty()) return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const UnicodeString typed(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  bool taken = false;
  Deliver([&] { taken = owner.KeyPress(typed); }, ekInput);
  return taken;
}

void TCustomControl::Impl::ClientInputMethod(const QString& commit, const QString& preedit) {
  auto units = [](const QString& s) {
    return UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
  };
  Deliver([&] { owner.InputMethodText(units(commit), units(preedit)); }, ekInput);
}

void TCustomControl::Impl::ClientFocus(bool gained, Qt::FocusReason reason) {
  if (gained) focusByTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  // A themed frame may show where the focus is.
  if (window && frame == cfThemed) window->update();
  focusChanging = true;
  Deliver([this, gained] { owner.FocusChanged(gained); }, ekInput);
  focusChanging = false;
}

}  // namespace quorix
