#pragma once
// The widgets behind a TCustomControl (platform/custom_control.h): its window,
// which paints the frame; the client widget inside it, which presents the
// control's surface and takes the pointer, keys and timers; and the two scroll
// bars beside the client widget. They report what Qt delivers to the control
// through ControlHost, in our terms where they can.
//
// Private to the platform: custom_control.cpp implements ControlHost, and
// platform/testing/ finds these widgets under a control's window to send
// input the way Qt would. Nothing else reaches a control's inside.

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QVariant>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/custom_control.h"

namespace quorix {

// What the client widget and the bars report to the control behind them. The
// control detaches itself when it goes, since Qt may still send its widgets
// events (focus out, hide) while they are being torn down.
class ControlHost {
 public:
  virtual void ClientPaint(QWidget& widget, const QPaintEvent& event) = 0;
  virtual void ClientMouse(QMouseEvent& event) = 0;
  virtual void ClientLeave() = 0;
  // The pointer has rested for the hint pause; false leaves it to the parent.
  virtual bool ClientHintPause(const QHelpEvent& event) = 0;
  virtual void ClientWheel(QWheelEvent& event, QPoint clientPos) = 0;
  // The wheel over a bar; framePos is in the control's window.
  virtual void BarWheel(QWheelEvent& event, QPoint framePos) = 0;
  // A drag entering or moving over the client widget, or dropped on it.
  virtual void ClientDrag(QDropEvent& event, bool drop) = 0;
  virtual void ClientDragLeave() = 0;
  // False when the control left the key unhandled.
  virtual bool ClientKey(QKeyEvent& event) = 0;
  virtual void ClientInputMethod(const QString& commit, const QString& preedit) = 0;
  // Where the caret is, in the client widget, for an input method.
  virtual QRect ClientCaretRect() const = 0;
  virtual void ClientFocus(bool gained, Qt::FocusReason reason) = 0;
  // The client widget was shown or hidden (with the control, a parent or the
  // window), or its window was exposed, unexposed, minimised, restored or
  // moved: whether the control can be seen may have changed.
  virtual void ClientViewChanged() = 0;
  // False for a Qt timer that is not one of the control's.
  virtual bool ClientTimer(int qtTimerId) = 0;
  // One of a bar's own steps (scLineUp .. scBottom: arrows, trough, ends);
  // the command carries the position the control stored.
  virtual void BarStep(TScrollBarKind bar, TScrollCode code) = 0;
  // A command that carries the box's position: a drag step (scTrack), the
  // box let go (scPosition, which scEndScroll follows), or scEndScroll alone.
  virtual void BarBoxCommand(TScrollBarKind bar, TScrollCode code, int pos) = 0;

 protected:
  ~ControlHost() = default;
};

// The client area: presents the control's surface, takes the pointer, the
// keys, the focus and the control's timers, and watches its window for what
// decides whether it can be seen.
class ClientWidget final : public QWidget {
 public:
  ClientWidget(QWidget* parent, ControlHost* host) : QWidget(parent), host_(host) {
    // The surface covers every pixel; nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
  }
  void Detach() { host_ = nullptr; }

 protected:
  bool event(QEvent* event) override;
  // Events of the window the widget sits in (see WatchWindow).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override {
    if (host_) host_->ClientPaint(*this, *event);
  }
  void mousePressEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event); }
  void leaveEvent(QEvent* event) override {
    QWidget::leaveEvent(event);
    if (host_) host_->ClientLeave();
  }
  void wheelEvent(QWheelEvent* event) override {
    if (host_) {
      host_->ClientWheel(*event, event->position().toPoint());
    } else {
      event->ignore();
    }
  }
  void dragEnterEvent(QDragEnterEvent* event) override { Drag(event, false); }
  void dragMoveEvent(QDragMoveEvent* event) override { Drag(event, false); }
  void dropEvent(QDropEvent* event) override { Drag(event, true); }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    if (host_) host_->ClientDragLeave();
    event->accept();
  }
  void keyPressEvent(QKeyEvent* event) override { Key(event); }
  void keyReleaseEvent(QKeyEvent* event) override { Key(event); }
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (host_) host_->ClientInputMethod(event->commitString(), event->preeditString());
    event->accept();
  }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    if (query == Qt::ImCursorRectangle && host_) return host_->ClientCaretRect();
    return QWidget::inputMethodQuery(query);
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    if (host_) host_->ClientFocus(true, event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    if (host_) host_->ClientFocus(false, event->reason());
  }
  void timerEvent(QTimerEvent* event) override {
    if (!host_ || !host_->ClientTimer(event->timerId())) QWidget::timerEvent(event);
  }
  // Tab belongs to the control first (it reaches KeyDown); when the control
  // leaves it unhandled, Key moves the focus on as Qt would have.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void Mouse(QMouseEvent* event) {
    if (host_) host_->ClientMouse(*event);
  }
  void Drag(QDropEvent* event, bool drop) {
    if (host_)
      host_->ClientDrag(*event, drop);
    else
      event->ignore();
  }
  // Offers the key to the control; a Tab it leaves unhandled moves the focus on.
  void Key(QKeyEvent* event);
  // Watches the top-level widget this one sits in now and its window for
  // exposure, window state and moves (Qt tells child widgets of none of
  // these), instead of whatever it watched before.
  void WatchWindow();

  ControlHost* host_;
  QPointer<QWidget> watchedTop_;
  QPointer<QWindow> watchedWindow_;
};

// The line-edit frame's width in the toolkit's style; 0 when it has none.
int ThemedFrameWidth();

// The frame's width on each side. The themed frame is the sunken edge with the
// style's look painted on it: its width, and so the client area, never depend
// on the style.
inline int FrameWidthOf(TControlFrame frame) { return frame == cfNone ? 0 : 2; }

// The control's window: its background, and the frame around the client
// widget and the bars that sit inside it.
class FrameWidget final : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent) : QWidget(parent) {}
  void SetFrame(TControlFrame frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TControlFrame frame_ = cfNone;
};

// A scroll bar of the control. What the user does to it goes to the control as
// scroll commands; the control then sets the bar to what it stored.
class BarWidget final : public QScrollBar {
 public:
  BarWidget(QWidget* parent, TScrollBarKind kind, ControlHost* host);
  void Detach() { host_ = nullptr; }
  TScrollBarKind Kind() const { return kind_; }

  // Reports a command that carries the box's position, as the bar does while
  // the box is dragged (scTrack) and when it is let go (scPosition).
  void ReportBoxCommand(TScrollCode code, int pos);

 protected:
  // The wheel over a bar scrolls the control as the wheel over its client
  // area does: the control decides, not the bar.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ActionTriggered(int action);

  TScrollBarKind kind_;
  ControlHost* host_;
  // Where the box was last dragged to: the box goes back to the stored
  // position after every drag step, so its release reports this.
  int trackPos_ = 0;
};

}  // namespace quorix
