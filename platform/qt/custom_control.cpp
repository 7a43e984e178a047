// TCustomControl on Qt Widgets: the control's state behind its widgets
// (platform/qt/control_widgets.h) and what it does with what they report.
//
// The control's window is a widget holding the client widget (which presents
// the control's surface and takes the pointer, keys and timers), the two
// scroll bars beside it and the corner square between them; the window itself
// paints the frame around all of them. Child controls go into the client
// widget. This file holds the control's calls, its timers and whether it
// can be seen; custom_control_impl.h names the files of its other jobs.

#include "platform/custom_control.h"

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

void TCustomControl::Impl::Detach() {
  if (client) client->Detach();
  for (auto& bar : bars) {
    if (bar) bar->Detach();
  }
}

bool TCustomControl::Impl::ComputeViewable() const {
  // Shown, with every parent up to the window, and the window too.
  if (!client || !client->isVisible()) return false;
  const QWidget* top = client->window();
  if (top->isMinimized()) return false;
  // A form shown off screen behaves as shown.
  if (top->testAttribute(Qt::WA_DontShowOnScreen)) return true;
  // Unmapped, or minimised by the window manager without telling the
  // window state: the window system says the window is not exposed.
  const QWindow* handle = top->windowHandle();
  if (!handle || !handle->isExposed()) return false;
  const QRect place = top->frameGeometry();
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(),
                     [&](const QScreen* screen) { return screen->geometry().intersects(place); });
}

void TCustomControl::Impl::ClientViewChanged() {
  const bool now = ComputeViewable();
  if (now == viewable) return;
  viewable = now;
  Deliver([this, now] { owner.ViewableChanged(now); }, ekOther);
}

bool TCustomControl::Impl::ClientTimer(int qtTimerId) {
  for (const auto& [id, qtId] : timers) {
    if (qtId == qtTimerId) {
      const int ours = id;  // the handler may kill or re-arm it
      QPointer<ClientWidget> widget = client;
      Deliver(
          [this, ours, widget] {
            try {
              owner.Timer(ours);
            } catch (...) {
              // A tick that failed would fail again at the next one, and
              // the error box runs the event loop that delivers it: the
              // timer stops before the failure is reported. (Unless the
              // handler took the control with it.)
              if (widget) KillTimer(ours);
              throw;
            }
          },
          ekTimer);
      return true;
    }
  }
  return false;
}

void TCustomControl::Impl::KillTimer(int id) {
  auto it = timers.find(id);
  if (it == timers.end()) return;
  if (client) client->killTimer(it->second);
  timers.erase(it);
}

void TCustomControl::Impl::KillAllTimers() {
  if (client) {
    for (const auto& entry : timers) client->killTimer(entry.second);
  }
  timers.clear();
}

namespace {

std::unique_ptr<TControlWindow> MakeFrame(TWinControl* parent) {
  // A widget needs the toolkit; the first control made starts it.
  Application().Initialize(0, nullptr);
  auto window = std::make_unique<TControlWindow>();
  window->Widget = new FrameWidget(ParentWidget(parent));  // owned by the Qt parent or by ~TControl
  return window;
}

}  // namespace

// --- TCustomControl ---

TCustomControl::TCustomControl(TWinControl* parent)
    : TWinControl(parent, MakeFrame(parent), clBtnFace), impl_(std::make_unique<Impl>(*this)) {
  QWidget* frame = Window().Widget;
  impl_->window = static_cast<FrameWidget*>(frame);
  impl_->client = new ClientWidget(frame, impl_.get());
  impl_->bars[sbVertical] = new BarWidget(frame, sbVertical, impl_.get());
  impl_->bars[sbHorizontal] = new BarWidget(frame, sbHorizontal, impl_.get());
  impl_->corner = new QWidget(frame);
  QPalette palette = impl_->corner->palette();
  palette.setColor(QPalette::Window, ToQColor(clBtnFace));
  impl_->corner->setPalette(palette);
  impl_->corner->setAutoFillBackground(true);
  Window().Client = impl_->client.data();
  for (TScrollBarKind kind : {sbVertical, sbHorizontal}) impl_->ApplyToBar(kind);
  impl_->Layout();
  SetTabStop(tabStop_);
  SetCursor(cursor_);
}

TCustomControl::~TCustomControl() {
  // The derived part is gone: no virtual may run any more, whatever Qt still
  // sends the widgets while ~TControl deletes them.
  impl_->KillAllTimers();
  // A tip does not outlive the control it tells about.
  if (impl_->HintIsUp()) CancelHintTip();
  impl_->Detach();
}

void TCustomControl::CreateHandle() {
  if (handleAllocated_) return;
  handleAllocated_ = true;
  CreateWnd();
}

void TCustomControl::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  // A control made without a parent gets its window with its first parent.
  if (Parent() && !HandleAllocated()) CreateHandle();
}

void TCustomControl::DestroyHandle() {
  if (!handleAllocated_) return;
  DestroyWnd();
  handleAllocated_ = false;
}

void TCustomControl::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  // Laid out here and not on Qt's resize event, which a hidden widget gets
  // only when it is shown.
  impl_->Layout();
}

int TCustomControl::ClientWidth() const { return impl_->clientSize.width(); }
int TCustomControl::ClientHeight() const { return impl_->clientSize.height(); }

TCanvas& TCustomControl::Canvas() { return *impl_->canvas; }
const TBitmap& TCustomControl::Surface() const { return impl_->surface; }
int TCustomControl::SurfaceScale() const { return impl_->scale; }

void TCustomControl::Invalidate() { impl_->Invalidate(QRect(0, 0, ClientWidth(), ClientHeight())); }

void TCustomControl::InvalidateRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  impl_->Invalidate(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TCustomControl::Update() {
  // What was invalid has its repaint asked for already; a scroll moved the
  // window's pixels with the surface's.
  const QRect painted = impl_->PaintInvalid();
  if (!painted.isEmpty()) impl_->RepaintClient(painted);
}

void TCustomControl::Present(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Gathered for the end of the event; the toolkit merges it with any other repaint.
  impl_->presented.push_back(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

bool TCustomControl::Viewable() const { return impl_->viewable; }

bool TCustomControl::HasInvalidPart() const { return !impl_->invalid.isEmpty(); }

TRect TCustomControl::InvalidBounds() const {
  const QRect r = impl_->invalid.boundingRect();
  if (r.isEmpty()) return TRect{};
  return Bounds(r.left(), r.top(), r.width(), r.height());
}

void TCustomControl::ScrollClient(int dx, int dy) { impl_->ScrollClient(dx, dy); }

TScrollInfo TCustomControl::GetScrollInfo(TScrollBarKind bar) const { return impl_->info[bar]; }

void TCustomControl::SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info, bool redraw) {
  (void)redraw;  // the bar is a widget of its own and repaints when it changes
  impl_->SetScrollInfo(bar, info);
}

int TCustomControl::SetScrollPos(TScrollBarKind bar, int pos) {
  TScrollInfo& info = impl_->info[bar];
  info.Pos = ClampPosition(info, pos);
  impl_->ApplyToBar(bar);
  return info.Pos;
}

bool TCustomControl::ScrollBarVisible(TScrollBarKind bar) const { return impl_->shown[bar]; }

void TCustomControl::SetVerticalBarOnLeft(bool value) {
  if (impl_->barOnLeft == value) return;
  impl_->barOnLeft = value;
  impl_->Layout();
}

bool TCustomControl::VerticalBarOnLeft() const { return impl_->barOnLeft; }

void TCustomControl::SetFrame(TControlFrame frame) {
  if (impl_->frame == frame) return;
  impl_->frame = frame;
  if (impl_->window) impl_->window->SetFrame(frame);
  impl_->Layout();
}

TControlFrame TCustomControl::Frame() const { return impl_->frame; }

int TCustomControl::FrameWidth() const { return FrameWidthOf(impl_->frame); }

// --- toolkit settings ---

bool HasThemedFrames() { return ThemedFrameWidth() > 0; }

TDragProbe dragProbe = nullptr;

bool TDragData::Has(const std::string& Type) const {
  return std::find(Types.begin(), Types.end(), Type) != Types.end();
}

int DragDistance() {
  return QGuiApplication::instance() ? QGuiApplication::styleHints()->startDragDistance() : 10;
}

void TCustomControl::SetAcceptDrops(bool value) {
  if (impl_->client) impl_->client->setAcceptDrops(value);
}

TDropAction TCustomControl::StartDrag(const TClipboardContent& content, bool allowMove) {
  std::unique_ptr<QMimeData> mime = MimeDataOf(content);
  if (dragProbe) {
    // The probe sees every format as a target would read it.
    TDragFormats formats;
    for (const QString& type : mime->formats()) {
      const QByteArray bytes = mime->data(type);
      formats.emplace_back(type.toStdString(), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    dragProbe(formats);
    return daNone;
  }
  if (!impl_->client) return daNone;
  // The drag owns the data; the toolkit deletes the drag when it is over.
  auto* drag = new QDrag(impl_->client.data());
  drag->setMimeData(mime.release());
  const Qt::DropActions actions = allowMove ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
  const Qt::DropAction done = drag->exec(actions, allowMove ? Qt::MoveAction : Qt::CopyAction);
  return done == Qt::MoveAction ? daMove : done == Qt::CopyAction ? daCopy : daNone;
}

void TCustomControl::SetTimer(int id, int milliseconds) {
  impl_->KillTimer(id);
  ClientWidget* client = impl_->client;
  if (!client) return;
  // Qt's zero interval fires at every pass of the event loop; a classic
  // timer never fires more often than every few milliseconds.
  const int qtId = client->startTimer(std::max(milliseconds, 1));
  if (qtId != 0) impl_->timers[id] = qtId;
}

void TCustomControl::KillTimer(int id) { impl_->KillTimer(id); }

bool TCustomControl::TimerActive(int id) const { return impl_->timers.count(id) != 0; }

void TCustomControl::SetAcceptsInputMethod(bool value) {
  if (QWidget* client = impl_->client) client->setAttribute(Qt::WA_InputMethodEnabled, value);
}

void TCustomControl::SetInputCaretRect(const TRect& rect) {
  const QRect place(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  if (place == impl_->caretRect) return;
  impl_->caretRect = place;
  if (QWidget* client = impl_->client; client && client->hasFocus())
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TCustomControl::SetTabStop(bool value) {
  tabStop_ = value;
  // A click focuses the control either way; only the Tab key skips it.
  if (QWidget* client = impl_->client) client->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TCustomControl::MouseCapture() const { return impl_->captured; }

void TCustomControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (QWidget* client = impl_->client) client->setCursor(QCursor(ToQtCursor(GetCursorKind(cursor))));
}

TPoint TCustomControl::CursorPosition() const {
  const QWidget* client = impl_->client;
  if (!client) return TPoint{};
  const QPoint p = client->mapFromGlobal(QCursor::pos());
  return TPoint{p.x(), p.y()};
}

TPoint TCustomControl::ClientToScreen(TPoint point) const {
  const QWidget* client = impl_->client;
  if (!client) return point;
  const QPoint p = client->mapToGlobal(QPoint(point.X, point.Y));
  return TPoint{p.x(), p.y()};
}

TPoint TCustomControl::ScreenToClient(TPoint point) const {
  const QWidget* client = impl_->client;
  if (!client) return point;
  const QPoint p = client->mapFromGlobal(QPoint(point.X, point.Y));
  return TPoint{p.x(), p.y()};
}

void TCustomControl::CancelHint() { CancelHintTip(); }

void TCustomControl::ShowHintBeside(const TRect& area) {
  QWidget* client = impl_->client;
  if (!client) return;
  // Qt puts a tip below and to the right of the point it is given, clear of
  // a pointer there (by a cursor's height, 16 pixels for the usual one); the
  // point is moved back by that much, so the tip's corner meets the area's
  // bottom-left corner.
  const QPoint tipOffset(2, 16);
  const QPoint at = client->mapToGlobal(QPoint(area.Left, area.Bottom)) - tipOffset;
  if (!impl_->focusChanging) {
    impl_->ShowHintAt(at);
    return;
  }
  // Qt hides every tip while the focus moves, also after this handler: the
  // tip of a control the focus just came to shows once the move is over.
  QTimer::singleShot(0, client, [impl = impl_.get(), at] { DeliverEvent([impl, at] { impl->ShowHintAt(at); }); });
}

bool TCustomControl::FocusCameByTab() const { return impl_->focusByTab; }

void TCustomControl::ActivateHint(TPoint screenPos) {
  if (HintTipText(hint_, ShowWholeHint).isEmpty()) {
    CancelHint();
  } else if (impl_->HintIsUp()) {
    impl_->ShowHintAt(QPoint(screenPos.X, screenPos.Y));
  }
}

TShiftState TCustomControl::CurrentShiftState() const {
  return FromQtState(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons(), false);
}

bool TCustomControl::KeyPressed(int virtualKey) const {
  switch (virtualKey) {
    case VK_LBUTTON: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case VK_RBUTTON: return QGuiApplication::mouseButtons() & Qt::RightButton;
    case VK_MBUTTON: return QGuiApplication::mouseButtons() & Qt::MiddleButton;
    case VK_SHIFT: return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    case VK_CONTROL: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    case VK_MENU: return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    default: return false;
  }
}

}  // namespace quorix

