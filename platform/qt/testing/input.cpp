// Synthetic input on Qt Widgets: the events Qt itself would deliver, sent to
// the widgets behind a control (platform/qt/control_widgets.h).

#include "platform/testing/input.h"

#include <utility>

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

#include "platform/qt/control_widgets.h"
#include "platform/qt/control_window.h"
#include "platform/qt/drag_probe.h"
#include "platform/qt/input_conversions.h"

namespace quorix {

namespace {

// Can be null. Every caller here checks it and sends nothing when it is.
QWidget* ClientOf(TCustomControl& control) { return control.Window().Client; }

// The bar of that kind among the widgets of the control's window.
BarWidget* BarOf(TCustomControl& control, TScrollBarKind kind) {
  // Searches only the window widget's direct children and returns the first bar of that kind. It
  // returns null when there is no window widget or no such bar.
  QWidget* window = control.Window().Widget;
  if (!window) return nullptr;
  for (QObject* child : window->children()) {
    auto* bar = dynamic_cast<BarWidget*>(child);
    if (bar && bar->Kind() == kind) return bar;
  }
  return nullptr;
}

// button is the one whose state changes with this event, and buttons are those held once it is
// handled. local is mapped through the client to give the global position a real event would
// carry.
void SendMouse(TCustomControl& control, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers, int x, int y) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  const QPointF local(x, y);
  QMouseEvent event(type, local, client->mapToGlobal(local), button, buttons, modifiers);
  QCoreApplication::sendEvent(client, &event);
}

}  // namespace

// A whole click on the control's own widget, not its client: a press with the button held, then a
// release with no buttons held.
void SendMouseDown(TControl& control, TMouseButton button, int x, int y) {
  QWidget* widget = control.Window().Widget;
  if (!widget) return;
  const Qt::MouseButton qtButton = ToQtButton(button);
  const QPointF local(x, y);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, qtButton, qtButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, qtButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// Goes through the button's own click(), so its pressed and clicked handling runs as for a real
// click. A button without a widget is left alone.
void SendClick(TButton& button) {
  if (auto* widget = static_cast<QPushButton*>(button.Window().Widget.data())) widget->click();
}

// One shift state supplies both the held mouse buttons and the keyboard modifiers of the move.
void SendMouseMove(TCustomControl& control, int x, int y, TShiftState buttons) {
  SendMouse(control, QEvent::MouseMove, Qt::NoButton, ToQtButtons(buttons), ToQtModifiers(buttons), x, y);
}

// Moves the system pointer to the screen point of the client coordinates and sends no event
// itself.
void PlacePointer(TCustomControl& control, int x, int y) {
  const TPoint screen = control.ClientToScreen(TPoint{x, y});
  QCursor::setPos(screen.X, screen.Y);
}

void SendMousePress(TCustomControl& control, TMouseButton button, int x, int y, TShiftState shift) {
  SendMouse(control, QEvent::MouseButtonPress, ToQtButton(button), ToQtButton(button), ToQtModifiers(shift), x, y);
}

void SendMouseDoublePress(TCustomControl& control, TMouseButton button, int x, int y) {
  SendMouse(control, QEvent::MouseButtonDblClick, ToQtButton(button), ToQtButton(button), Qt::NoModifier, x, y);
}

// After a release no button is held, hence Qt::NoButton as the buttons state.
void SendMouseRelease(TCustomControl& control, TMouseButton button, int x, int y) {
  SendMouse(control, QEvent::MouseButtonRelease, ToQtButton(button), Qt::NoButton, Qt::NoModifier, x, y);
}

void SendMouseLeave(TCustomControl& control) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(client, &event);
}

// The vertical angle delta is delta as given, and the pixel delta is empty, as from a wheel with
// notches. In Qt's units 120 is one notch. Returns whether the client accepted the event.
bool SendWheel(TCustomControl& control, int delta, int x, int y, TShiftState shift) {
  QWidget* client = ClientOf(control);
  if (!client) return false;
  const QPointF local(x, y);
  QWheelEvent event(local, client->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, ToQtModifiers(shift),
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(client, &event);
  return event.isAccepted();
}

// Text goes only with space, digits and letters. A letter is lower case unless Shift is held:
// virtual key 'A' (65) gives 65 - 65 + 97 = 'a'.
void SendKey(TCustomControl& control, int virtualKey, TShiftState shift) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  int key = QtKeyFromVirtual(virtualKey);
  const Qt::KeyboardModifiers modifiers = ToQtModifiers(shift);
  // Qt reports Shift+Tab as a key of its own.
  if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
  QString text;
  if (virtualKey == VK_SPACE || (virtualKey >= '0' && virtualKey <= '9')) {
    text = QChar(virtualKey);
  } else if (virtualKey >= 'A' && virtualKey <= 'Z') {
    text = QChar((modifiers & Qt::ShiftModifier) ? virtualKey : virtualKey - 'A' + 'a');
  }
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(client, &press);
  // The press may have taken the client away, and then no release is sent.
  if (!ClientOf(control)) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(client, &release);
}

// A key of 0 carrying the text: the client gets the characters without any key code.
void SendText(TCustomControl& control, const UnicodeString& text) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  const QString typed = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
  QCoreApplication::sendEvent(client, &press);
  if (!ClientOf(control)) return;
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
  QCoreApplication::sendEvent(client, &release);
}

// The preedit string carries no attributes. Both strings are converted from UTF-16 by their own
// lengths, so an empty one stays empty.
void SendInputMethod(TCustomControl& control, const UnicodeString& commit, const UnicodeString& preedit) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  QInputMethodEvent event(QString::fromUtf16(preedit.data(), static_cast<qsizetype>(preedit.size())), {});
  event.setCommitString(QString::fromUtf16(commit.data(), static_cast<qsizetype>(commit.size())));
  QCoreApplication::sendEvent(client, &event);
}

void SendScrollCommand(TCustomControl& control, TScrollBarKind bar, TScrollCode code, int pos) {
  BarWidget* widget = BarOf(control, bar);
  if (!widget) return;
  // The bar's own steps go through Qt, as a click on the bar would; the
  // box's drag steps and its release carry a position, which goes the way
  // the bar reports them.
  QAbstractSlider::SliderAction action;
  // pos is used only on the ReportBoxCommand path.
  if (ToQtSliderAction(code, action)) {
    widget->triggerAction(action);
  } else {
    widget->ReportBoxCommand(code, pos);
  }
}

namespace {

// A ToolTip help event at the point, as Qt sends when the pointer rests there. A null widget gets
// nothing.
void SendHintPauseTo(QWidget* widget, int x, int y) {
  if (!widget) return;
  const QPoint local(x, y);
  QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

// A custom control takes the pause on its client, and a plain control on its widget.
void SendHintPause(TCustomControl& control, int x, int y) { SendHintPauseTo(ClientOf(control), x, y); }

void SendHintPause(TControl& control, int x, int y) { SendHintPauseTo(control.Window().Widget, x, y); }

// The paths go as local file URLs. decodeName reads each one in the file-system encoding.
bool SendFileDrop(TForm& form, const std::vector<std::string>& paths) {
  QWidget* widget = form.Window().Widget;
  if (!widget) return false;
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
  data.setUrls(urls);
  // The drop point is the centre of the client area, for example (200, 150) on a 400 by 300 form.
  const QPoint middle(form.ClientWidth() / 2, form.ClientHeight() / 2);
  QDragEnterEvent enter(middle, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &enter);
  // Qt sends a drop only after an accepted enter. The drop then carries the action that the enter
  // settled on.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(middle), enter.dropAction(), &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

namespace {

// Filled by CatchDrag, which dragProbe calls while catching is on. TakeCaughtDrag empties it.
TDragFormats caughtDrag;
// The client widget a synthetic drag is over: the toolkit takes moves and a
// drop only after the drag entered.
QPointer<QWidget> dragEntered;

void CatchDrag(const TDragFormats& formats) { caughtDrag = formats; }

// Returns daNone when there is no client or the event was refused, daMove when the accepted action
// is a move, and daCopy for any other accepted action.
TDropAction SendDragEvent(TCustomControl& control, QEvent::Type type, const TDragFormats& formats, int x, int y,
                          TShiftState shift) {
  QWidget* client = ClientOf(control);
  if (!client) return daNone;
  // A move or drop with no enter first makes one on its own, and its result is not used. The
  // nested call is a DragEnter, so it cannot recurse further.
  if (type != QEvent::DragEnter && dragEntered != client) SendDragEvent(control, QEvent::DragEnter, formats, x, y, shift);
  // After a drop the next drag must begin with an enter again.
  dragEntered = type == QEvent::Drop ? nullptr : client;
  QMimeData data;
  for (const auto& [mime, bytes] : formats)
    data.setData(QString::fromStdString(mime), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Every event offers copy and move. The client's handler chooses between them.
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  const Qt::KeyboardModifiers modifiers = ToQtModifiers(shift);
  bool accepted = false;
  Qt::DropAction action = Qt::IgnoreAction;
  if (type == QEvent::DragEnter) {
    QDragEnterEvent event(QPoint(x, y), actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(client, &event);
    accepted = event.isAccepted();
    action = event.dropAction();
  } else if (type == QEvent::DragMove) {
    QDragMoveEvent event(QPoint(x, y), actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(client, &event);
    accepted = event.isAccepted();
    action = event.dropAction();
  } else {
    QDropEvent event(QPointF(x, y), actions, &data, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(client, &event);
    accepted = event.isAccepted();
    action = event.dropAction();
  }
  if (!accepted) return daNone;
  return action == Qt::MoveAction ? daMove : daCopy;
}

}  // namespace

TDropAction SendDragEnter(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift) {
  return SendDragEvent(control, QEvent::DragEnter, formats, x, y, shift);
}

TDropAction SendDragMove(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift) {
  return SendDragEvent(control, QEvent::DragMove, formats, x, y, shift);
}

// Clearing dragEntered makes the next move or drop enter the client first.
void SendDragLeave(TCustomControl& control) {
  QWidget* client = ClientOf(control);
  if (!client) return;
  QDragLeaveEvent event;
  QCoreApplication::sendEvent(client, &event);
  dragEntered = nullptr;
}

TDropAction SendDrop(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift) {
  return SendDragEvent(control, QEvent::Drop, formats, x, y, shift);
}

// Turning catching on or off also drops whatever was caught before.
void CatchDrags(bool on) {
  dragProbe = on ? &CatchDrag : nullptr;
  caughtDrag.clear();
}

// Returns the caught formats and leaves the store empty for the next drag.
TDragFormats TakeCaughtDrag() { return std::exchange(caughtDrag, {}); }

}  // namespace quorix
