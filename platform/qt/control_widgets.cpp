#include "platform/qt/control_widgets.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/controls.h"
#include "platform/qt/control_window.h"
#include "platform/qt/input_conversions.h"

namespace quorix {

// --- ClientWidget ---

bool ClientWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      if (!host_) break;
      event->setAccepted(host_->ClientHintPause(static_cast<const QHelpEvent&>(*event)));
      return true;
    case QEvent::Show:
    case QEvent::Hide: {
      // Qt sends these to every child of a widget that is shown or hidden,
      // and spontaneous ones when the window is minimised or restored. A
      // widget being shown may have a new window (it was moved to another
      // parent, or its window's handle was made just now).
      if (event->type() == QEvent::Show) WatchWindow();
      const bool result = QWidget::event(event);
      if (host_) host_->ClientViewChanged();
      return result;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

bool ClientWidget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Expose:
    case QEvent::WindowStateChange:
    case QEvent::Move:
      // The window's state and place are already the new ones when these
      // arrive.
      if (host_ && (watched == watchedTop_ || watched == watchedWindow_)) host_->ClientViewChanged();
      break;
    default:
      break;
  }
  return false;
}

void ClientWidget::WatchWindow() {
  QWidget* top = window();
  QWindow* handle = top->windowHandle();
  if (top == watchedTop_ && handle == watchedWindow_) return;
  if (watchedTop_ && watchedTop_ != this) watchedTop_->removeEventFilter(this);
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedTop_ = top;
  watchedWindow_ = handle;
  if (top != this) top->installEventFilter(this);
  if (handle) handle->installEventFilter(this);
}

void ClientWidget::Key(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (host_ && host_->ClientKey(*event)) {
    event->accept();
    return;
  }
  if (tab && event->type() == QEvent::KeyPress && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  event->ignore();
}

// --- FrameWidget ---

int ThemedFrameWidth() {
  // The style comes with the toolkit; the first one to ask starts it.
  Application().Initialize(0, nullptr);
  QStyle* style = QApplication::style();
  if (!style) return 0;
  QStyleOptionFrame option;
  return std::max(0, style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option));
}

void FrameWidget::SetFrame(TControlFrame frame) {
  frame_ = frame;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  if (frame_ == cfNone || width() <= 0 || height() <= 0) return;
  QPainter painter(this);
  if (frame_ == cfThemed) {
    const int lineWidth = ThemedFrameWidth();
    if (lineWidth > 0) {
      // The style's line-edit panel (its background and its frame) is drawn
      // over the whole window, clipped to the edge, so that only the edge
      // shows it.
      const int edge = FrameWidthOf(frame_);
      painter.setClipRegion(QRegion(rect()) - QRegion(rect().adjusted(edge, edge, -edge, -edge)));
      QStyleOptionFrame option;
      option.initFrom(this);
      option.rect = rect();
      option.lineWidth = lineWidth;
      option.midLineWidth = 0;
      option.state |= QStyle::State_Sunken;
      // The window never has the focus itself; its client widget does.
      const QWidget* focused = QApplication::focusWidget();
      if (focused && isAncestorOf(focused)) option.state |= QStyle::State_HasFocus;
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
      return;
    }
  }
  // The classic sunken edge: two lines, each darker at the top-left than at
  // the bottom-right. As the classic drawing does, the bottom-right line takes
  // the corners it shares with the top-left one.
  const int w = width();
  const int h = height();
  auto fill = [&](int x, int y, int cx, int cy, TColor color) {
    if (cx > 0 && cy > 0) painter.fillRect(x, y, cx, cy, ToQColor(color));
  };
  fill(0, 0, w, 1, clBtnShadow);
  fill(0, 0, 1, h, clBtnShadow);
  fill(0, h - 1, w, 1, clBtnHighlight);
  fill(w - 1, 0, 1, h, clBtnHighlight);
  fill(1, 1, w - 2, 1, cl3DDkShadow);
  fill(1, 1, 1, h - 2, cl3DDkShadow);
  fill(1, h - 2, w - 2, 1, cl3DLight);
  fill(w - 2, 1, 1, h - 2, cl3DLight);
}

// --- BarWidget ---

BarWidget::BarWidget(QWidget* parent, TScrollBarKind kind, ControlHost* host)
    : QScrollBar(kind == sbVertical ? Qt::Vertical : Qt::Horizontal, parent), kind_(kind), host_(host) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { ActionTriggered(action); });
  connect(this, &QAbstractSlider::sliderPressed, this, [this] { trackPos_ = sliderPosition(); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { ReportBoxCommand(scPosition, trackPos_); });
}

void BarWidget::ActionTriggered(int action) {
  TScrollCode code;
  if (FromQtSliderAction(action, code)) {
    if (host_) host_->BarStep(kind_, code);
  } else if (action == QAbstractSlider::SliderMove) {
    ReportBoxCommand(scTrack, sliderPosition());
  }
}

void BarWidget::ReportBoxCommand(TScrollCode code, int pos) {
  if (code == scTrack) trackPos_ = pos;
  if (host_) host_->BarBoxCommand(kind_, code, pos);
}

void BarWidget::wheelEvent(QWheelEvent* event) {
  if (host_) {
    host_->BarWheel(*event, mapToParent(event->position().toPoint()));
  } else {
    event->ignore();
  }
}

}  // namespace quorix
