// TCustomControl on Qt Widgets: the control's state behind its widgets
// (platform/qt/control_widgets.h) and what it does with what they report.
//
// The control's window is a widget holding the client widget (which presents
// the control's surface and takes the pointer, keys and timers), the two
// scroll bars beside it and the corner square between them; the window itself
// paints the frame around all of them. Child controls go into the client
// widget.
//
// The bars' Qt state is only a mirror of the classic scroll information we
// keep ourselves: whatever the user does to a bar becomes a Scroll command,
// and afterwards the bar is set back to what the control stored, so the
// control alone decides where the bar stands.

#include "platform/custom_control.h"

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

// The largest position a bar's information allows: Max - max(Page - 1, 0),
// never below Min. Computed wide, as ranges may span the whole int.
int MaxPosition(const TScrollInfo& info) {
  const std::int64_t hi = std::int64_t{info.Max} - std::max(std::int64_t{info.Page} - 1, std::int64_t{0});
  return static_cast<int>(std::max<std::int64_t>(hi, info.Min));
}

int ClampPosition(const TScrollInfo& info, int pos) { return std::clamp(pos, info.Min, MaxPosition(info)); }

// The classic rule: a bar shows when its page is not larger than its range;
// an empty range (Max = Min) shows none, whatever the page, since there is
// nothing to scroll to.
bool BarShown(const TScrollInfo& info) {
  const std::int64_t range = std::int64_t{info.Max} - info.Min;
  return range > 0 && info.Page <= range;
}

int Floor(qreal v) { return static_cast<int>(std::floor(v)); }

// Device pixels per logical pixel of the screen a widget is on, as the
// surface is made: a whole number, so that every logical pixel is a block
// of them (a 1.5x screen gets a 2x surface, which the toolkit reduces).
int DeviceScaleOf(const QWidget& widget) {
  return std::max(1, static_cast<int>(std::ceil(widget.devicePixelRatioF() - 0.01)));
}

// The union of the rectangles as a region. Cut into bands (the spans between
// successive top and bottom edges), each band's pieces merged left to right
// and a band that repeats the one above it joined to it, the rectangles are
// already in the region's own form (sorted top to bottom and left to right,
// none overlapping or touching sideways, one height per band), so the region
// takes them as they are: adding them one by one makes it merge itself anew
// at almost every one, and an animation tick presents a few dozen pictures.
// The scratch vectors are the caller's, kept from tick to tick.
struct TRegionScratch {
  std::vector<int> edges;
  std::vector<std::pair<int, int>> spans;  // left, right (exclusive)
  std::vector<QRect> bands;
};

QRegion RegionOf(const std::vector<QRect>& rects, TRegionScratch& scratch) {
  if (rects.size() == 1) return QRegion(rects.front());
  std::vector<int>& edges = scratch.edges;
  std::vector<std::pair<int, int>>& spans = scratch.spans;
  std::vector<QRect>& out = scratch.bands;
  edges.clear();
  out.clear();
  for (const QRect& r : rects) {
    if (r.isEmpty()) continue;
    edges.push_back(r.top());
    edges.push_back(r.top() + r.height());
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::size_t previousBand = 0;  // where the last band written starts in out
  int previousBottom = INT_MIN;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e];
    const int bottom = edges[e + 1];
    spans.clear();
    for (const QRect& r : rects) {
      if (!r.isEmpty() && r.top() <= top && r.top() + r.height() >= bottom)
        spans.emplace_back(r.left(), r.left() + r.width());
    }
    if (spans.empty()) continue;
    std::sort(spans.begin(), spans.end());
    const std::size_t bandStart = out.size();
    std::size_t i = 0;
    while (i < spans.size()) {
      const int left = spans[i].first;
      int right = spans[i].second;
      for (++i; i < spans.size() && spans[i].first <= right; ++i) right = std::max(right, spans[i].second);
      out.emplace_back(left, top, right - left, bottom - top);
    }
    // The same spans right below the last band: that band grows instead.
    const std::size_t count = out.size() - bandStart;
    bool same = previousBottom == top && bandStart - previousBand == count;
    for (std::size_t k = 0; same && k < count; ++k) {
      same = out[previousBand + k].left() == out[bandStart + k].left() &&
             out[previousBand + k].right() == out[bandStart + k].right();
    }
    if (same) {
      out.resize(bandStart);
      for (std::size_t k = previousBand; k < bandStart; ++k) out[k].setBottom(bottom - 1);
    } else {
      previousBand = bandStart;
    }
    previousBottom = bottom;
  }
  QRegion region;
  region.setRects(out.data(), static_cast<int>(out.size()));
  return region;
}

}  // namespace

struct TCustomControl::Impl final : ControlHost {
  explicit Impl(TCustomControl& control) : owner(control), canvas(qt::CreateScaledBitmapCanvas(surface, 1)) {}

  TCustomControl& owner;
  QPointer<ClientWidget> client;
  QPointer<BarWidget> bars[2];  // by TScrollBarKind
  QPointer<QWidget> corner;
  QPointer<FrameWidget> window;  // the control's own widget, which paints the frame
  TControlFrame frame = cfNone;
  bool barOnLeft = false;
  // The surface holds the client area at the screen's pixel density:
  // clientSize times scale device pixels each way. Everything else here
  // (invalid parts, presented rectangles, scrolling) is in client pixels.
  TBitmap surface;
  std::unique_ptr<qt::TScaledBitmapCanvas> canvas;
  QSize clientSize;
  int scale = 1;
  QRegion invalid;
  // Drawn outside a paint during the event being delivered: the rectangles
  // themselves, not their bounds, so that a tick which changed two pictures
  // far apart has the toolkit repaint and flush those two alone.
  std::vector<QRect> presented;
  TRegionScratch regionScratch;
  TScrollInfo info[2];
  bool shown[2] = {false, false};
  std::map<int, int> timers;  // our identifier -> Qt timer id
  bool painting = false;
  // A repaint of the client widget was asked of the toolkit and has not come
  // yet: the window shows the surface as it was before, and what a handler
  // draws goes with that repaint rather than ahead of it.
  bool repaintPending = false;
  bool captured = false;
  bool viewable = false;
  // Whether the focus came last by Tab or Shift+Tab, and whether the
  // control is being told of a focus change right now.
  bool focusByTab = false;
  bool focusChanging = false;
  // The caret's place for an input method, client coordinates.
  QRect caretRect;

  void Detach() {
    if (client) client->Detach();
    for (auto& bar : bars) {
      if (bar) bar->Detach();
    }
  }

  // Runs one of the control's handlers inside the event guard, then has the
  // surface presented: handlers (animation ticks above all) draw on it
  // directly. The widget is looked at through a guard of its own, as the
  // handler may have destroyed the control.
  // What a handler paints shows through Invalidate, Update and Present; an
  // animation tick presents, once, the area its frames were drawn in.
  void Deliver(const std::function<void()>& handler, TEventKind kind) {
    QPointer<ClientWidget> widget = client;
    {
      // The handler may destroy the control and its widgets with it; the
      // scope only holds the pointer while it lives.
      const qt::TPaletteScope colours(widget.data());
      DeliverEvent(handler, kind);
    }
    if (!widget) return;
    if (!presented.empty()) PresentNow(*widget, RegionOf(presented, regionScratch));
    presented.clear();
  }

  // Puts what was drawn on the surface outside a paint into the window's
  // backing store and shows it at once, as a classic window's drawing
  // outside its paint cycle shows: an animation tick then costs the copy of
  // its pictures, not a paint event of the whole widget stack. Where the
  // widget's pixels cannot simply be copied (children over it, a native
  // window of its own, no backing store yet, a paint under way or asked for,
  // such as after a scroll) the toolkit repaints the region instead.
  void PresentNow(ClientWidget& widget, const QRegion& region) {
    QWidget* top = widget.window();
    QBackingStore* store = top->backingStore();
    QWindow* handle = top->windowHandle();
    const bool direct = store && handle && !painting && !repaintPending && widget.isVisible() &&
                        !top->paintingActive() && !InNativeChild(widget) && !HasVisibleChildren(widget);
    if (!direct) {
      widget.update(region);
      return;
    }
    const QRegion visible = region & widget.visibleRegion();
    if (visible.isEmpty()) return;
    const QPoint offset = widget.mapTo(top, QPoint(0, 0));
    const QRegion inWindow = visible.translated(offset);
    store->beginPaint(inWindow);
    QPaintDevice* device = store->paintDevice();
    QImage* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (image && CopiesRowsInto(*image)) {
      for (const QRect& r : visible) CopyRows(*image, DeviceRect(r), DeviceRect(QRect(offset, QSize())).topLeft());
    } else {
      const QImage view = SurfaceView();
      QPainter painter(device);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      for (const QRect& r : visible) painter.drawImage(QRectF(r.translated(offset)), view, QRectF(DeviceRect(r)));
    }
    store->endPaint();
    if (handle->isExposed()) store->flush(inWindow, handle);
    if (DirectPresentProbe) DirectPresentProbe(widget, visible);
  }

  // The surface's pixels as an image, not copied; the alpha byte is not
  // looked at.
  QImage SurfaceView() const {
    QImage view(reinterpret_cast<const uchar*>(surface.Pixels()), surface.GetWidth(), surface.GetHeight(),
                surface.GetWidth() * 4, QImage::Format_RGB32);
    view.setDevicePixelRatio(scale);
    return view;
  }

  // A client rectangle in the surface's device pixels.
  QRect DeviceRect(const QRect& r) const { return QRect(r.topLeft() * scale, r.size() * scale); }

  // A window image of the surface's own pixel layout and density, pixel for
  // pixel: the rows are copied as they are, opaque.
  bool CopiesRowsInto(const QImage& image) const {
    const QImage::Format f = image.format();
    return image.devicePixelRatio() == scale &&
           (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied);
  }

  // r and offset in device pixels.
  void CopyRows(QImage& image, const QRect& r, QPoint offset) const {
    const QRect to = r.translated(offset).intersected(image.rect());
    const int fromX = to.left() - offset.x();
    const int width = to.width();
    // Asked for once: each call of the non-const accessors checks whether the
    // image must be detached.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = to.top(); y <= to.bottom(); ++y) {
      const TPixel* from = surface.Scanline(y - offset.y()) + fromX;
      auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride) + to.left();
      // The surface's fourth byte means nothing; the window's is opaque.
      for (int x = 0; x < width; ++x) row[x] = from[x] | 0xFF000000u;
    }
  }

  // Whether the widget or a parent below its window has a native window of
  // its own, which the window's flush would not reach.
  static bool InNativeChild(const QWidget& widget) {
    for (const QWidget* w = &widget; w && !w->isWindow(); w = w->parentWidget()) {
      if (w->internalWinId() != 0) return true;
    }
    return false;
  }

  static bool HasVisibleChildren(const QWidget& widget) {
    for (const QObject* child : widget.children()) {
      if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return true;
    }
    return false;
  }

  // --- geometry ---

  // Places the client widget and the bars for the control's size, its frame
  // and the bars' visibility and side; a new client size resizes the surface,
  // invalidates all of it and tells the control before returning.
  void Layout() {
    const bool vertical = shown[sbVertical];
    const bool horizontal = shown[sbHorizontal];
    const int edge = FrameWidthOf(frame);
    const int innerWidth = std::max(0, owner.Width() - 2 * edge);
    const int innerHeight = std::max(0, owner.Height() - 2 * edge);
    const int cw = std::max(0, innerWidth - (vertical ? ScrollBarSize : 0));
    const int ch = std::max(0, innerHeight - (horizontal ? ScrollBarSize : 0));
    const int clientX = edge + (vertical && barOnLeft ? ScrollBarSize : 0);
    const int barX = barOnLeft ? edge : edge + cw;
    if (client) {
      client->setGeometry(clientX, edge, cw, ch);
      client->setVisible(true);
    }
    if (QWidget* bar = bars[sbVertical]) {
      bar->setGeometry(barX, edge, ScrollBarSize, ch);
      bar->setVisible(vertical);
    }
    if (QWidget* bar = bars[sbHorizontal]) {
      bar->setGeometry(clientX, edge + ch, cw, ScrollBarSize);
      bar->setVisible(horizontal);
    }
    if (corner) {
      corner->setGeometry(barX, edge + ch, ScrollBarSize, ScrollBarSize);
      corner->setVisible(vertical && horizontal);
    }
    const int density = client ? DeviceScaleOf(*client) : 1;
    if (cw == clientSize.width() && ch == clientSize.height() && density == scale) return;
    const bool resized = cw != clientSize.width() || ch != clientSize.height();
    clientSize = QSize(cw, ch);
    SetDensity(density);
    if (resized) Deliver([this] { owner.Resize(); }, ekOther);
  }

  // Makes the surface anew for the client size at this density, all of it
  // invalid.
  void SetDensity(int density) {
    scale = density;
    canvas->SetScale(density);
    surface.SetSize(clientSize.width() * density, clientSize.height() * density);
    invalid = QRegion(0, 0, clientSize.width(), clientSize.height());
  }

  // --- painting ---

  // Returns the part painted (empty when nothing was).
  QRect PaintInvalid() {
    // A Paint that asks for Update paints nothing more: what it invalidated
    // waits for the next paint.
    if (painting || invalid.isEmpty()) return QRect();
    const QRect part = invalid.boundingRect();
    // Cleared first, so that Paint may invalidate again.
    invalid = QRegion();
    if (clientSize.isEmpty()) return QRect();
    painting = true;
    TCanvas& canvas = *this->canvas;
    canvas.SaveState();
    canvas.ResetClip();
    canvas.SetOrigin(0, 0);
    canvas.IntersectClipRect(Rect(part.left(), part.top(), part.left() + part.width(), part.top() + part.height()));
    auto endPaint = [this, &canvas] {
      canvas.RestoreState();
      painting = false;
    };
    const qt::TPaletteScope colours(client.data());
    DeliverEvent(
        [&] {
          try {
            owner.Paint();
          } catch (...) {
            // A paint that failed would fail again if it were asked for at
            // once, and the error box runs the event loop that would ask:
            // the part counts as painted (the surface keeps whatever it
            // shows), even where the failing Paint invalidated it again. All
            // of it before the failure is reported.
            endPaint();
            invalid -= part;
            throw;
          }
        },
        ekPaint);
    if (painting) endPaint();
    return part;
  }

  void Invalidate(const QRect& rect) {
    const QRect r = rect.intersected(QRect(QPoint(0, 0), clientSize));
    if (r.isEmpty()) return;
    invalid += r;
    RepaintClient(r);
  }

  // Has the toolkit repaint that part of the client widget from the surface.
  void RepaintClient(const QRect& part) {
    if (!client) return;
    client->update(part);
    repaintPending = true;
  }

  void ClientPaint(QWidget& widget, const QPaintEvent& event) override {
    repaintPending = false;
    // The window went to a screen of another density: the surface is made
    // for it and painted whole.
    if (const int density = DeviceScaleOf(widget); density != scale) SetDensity(density);
    PaintInvalid();
    if (clientSize.isEmpty()) return;
    const QImage view = SurfaceView();
    QPainter painter(&widget);
    for (const QRect& r : event.region()) painter.drawImage(QRectF(r), view, QRectF(DeviceRect(r)));
  }

  void ScrollClient(int dx, int dy) {
    const int w = clientSize.width();
    const int h = clientSize.height();
    if (w == 0 || h == 0 || (dx == 0 && dy == 0)) return;
    if (std::abs(dx) >= w || std::abs(dy) >= h) {
      // Nothing stays in view.
      Invalidate(QRect(0, 0, w, h));
      return;
    }
    // The pixels move in device pixels.
    const int ddx = dx * scale;
    const int ddy = dy * scale;
    const int columns = surface.GetWidth() - std::abs(ddx);
    const int fromX = std::max(0, -ddx);
    const int toX = std::max(0, ddx);
    // Rows are walked against the direction of the move so that no source
    // row is overwritten before it is copied; memmove takes care of a row
    // moving onto itself.
    auto moveRow = [&](int y) {
      std::memmove(surface.Scanline(y) + toX, surface.Scanline(y - ddy) + fromX, sizeof(TPixel) * columns);
    };
    if (ddy > 0) {
      for (int y = surface.GetHeight() - 1; y >= ddy; --y) moveRow(y);
    } else {
      for (int y = 0; y < surface.GetHeight() + ddy; ++y) moveRow(y);
    }
    const QRect all(0, 0, w, h);
    invalid = invalid.translated(dx, dy).intersected(all);
    if (dx > 0) invalid += QRect(0, 0, dx, h);
    if (dx < 0) invalid += QRect(w + dx, 0, -dx, h);
    if (dy > 0) invalid += QRect(0, 0, w, dy);
    if (dy < 0) invalid += QRect(0, h + dy, w, -dy);
    if (!client) return;
    // The window's pixels can move only when they are the surface's: not
    // while a repaint is still to come (its part of the window is stale and
    // the toolkit keeps it where it was asked for).
    if (painting || repaintPending || !client->isVisible() || HasVisibleChildren(*client)) {
      RepaintClient(all);
      return;
    }
    // The window's own pixels move as the surface's did, so that only the
    // uncovered band (and whatever was invalid) is copied from the surface
    // again, not the whole client area. The rectangle keeps the toolkit from
    // moving child widgets: the control moves its children itself.
    client->scroll(dx, dy, all);
    RepaintClient(invalid.boundingRect());
  }

  // --- scroll bars ---

  // The bar mirrors the stored information; its own signals stay quiet.
  void ApplyToBar(TScrollBarKind kind) {
    QScrollBar* bar = bars[kind];
    if (!bar) return;
    const TScrollInfo& i = info[kind];
    const QSignalBlocker blocker(bar);
    bar->setRange(i.Min, MaxPosition(i));
    bar->setPageStep(std::max(i.Page, 0));
    bar->setValue(i.Pos);
    bar->setSliderPosition(i.Pos);
  }

  void SetScrollInfo(TScrollBarKind kind, const TScrollInfo& value) {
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
  void Command(TScrollBarKind kind, TScrollCode code, int pos) {
    QPointer<BarWidget> bar = bars[kind];
    Deliver([&] { owner.Scroll(kind, code, pos); }, ekInput);
    if (bar) ApplyToBar(kind);
  }

  void Release(TScrollBarKind kind, int pos) {
    QPointer<BarWidget> bar = bars[kind];
    Command(kind, scPosition, pos);
    if (bar) Command(kind, scEndScroll, pos);
  }

  void BarStep(TScrollBarKind kind, TScrollCode code) override { Command(kind, code, info[kind].Pos); }

  void BarBoxCommand(TScrollBarKind kind, TScrollCode code, int pos) override {
    if (code == scPosition) {
      Release(kind, pos);
    } else {
      Command(kind, code, pos);
    }
  }

  // --- input ---

  void ClientMouse(QMouseEvent& event) override {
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

  void ClientDrag(QDropEvent& event, bool drop) override {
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

  void ClientDragLeave() override {
    Deliver([this] { owner.DragLeave(); }, ekInput);
  }

  void ClientLeave() override {
    ForgetHintTip(client);
    Deliver([this] { owner.MouseLeave(); }, ekInput);
  }

  // --- hints ---

  bool HintIsUp() const { return HintTipShownFor(client); }

  // Shows the hint at screenPos in place of whatever tip is up; an empty one
  // hides the tip instead.
  void ShowHintAt(QPoint screenPos) {
    if (!client) return;
    const QString text = HintTipText(owner.Hint(), owner.ShowWholeHint);
    if (text.isEmpty()) {
      CancelHintTip();
      return;
    }
    ShowHintTip(client, screenPos, text);
  }

  bool ClientHintPause(const QHelpEvent& event) override {
    if (!owner.ShowHint) return false;
    const QPoint at = event.globalPos();
    DeliverEvent([this, at] { ShowHintAt(at); }, ekOther);
    return true;
  }

  void ClientWheel(QWheelEvent& event, QPoint clientPos) override {
    const QPoint angle = event.angleDelta();
    // A horizontal-only wheel (tilt, sideways swipe) still scrolls.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const TShiftState shift = FromQtState(event.modifiers(), event.buttons(), false);
    bool used = false;
    Deliver([&] { used = owner.MouseWheel(shift, delta, TPoint{clientPos.x(), clientPos.y()}); }, ekInput);
    // Unused, the wheel goes on to the parent.
    event.setAccepted(used);
  }

  void BarWheel(QWheelEvent& event, QPoint framePos) override {
    ClientWheel(event, client ? framePos - client->pos() : framePos);
  }

  bool ClientKey(QKeyEvent& event) override {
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

  void ClientInputMethod(const QString& commit, const QString& preedit) override {
    auto units = [](const QString& s) {
      return UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
    };
    Deliver([&] { owner.InputMethodText(units(commit), units(preedit)); }, ekInput);
  }

  QRect ClientCaretRect() const override { return caretRect; }

  void ClientFocus(bool gained, Qt::FocusReason reason) override {
    if (gained) focusByTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    // A themed frame may show where the focus is.
    if (window && frame == cfThemed) window->update();
    focusChanging = true;
    Deliver([this, gained] { owner.FocusChanged(gained); }, ekInput);
    focusChanging = false;
  }

  // --- whether the control can be seen ---

  bool ComputeViewable() const {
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

  void ClientViewChanged() override {
    const bool now = ComputeViewable();
    if (now == viewable) return;
    viewable = now;
    Deliver([this, now] { owner.ViewableChanged(now); }, ekOther);
  }

  bool ClientTimer(int qtTimerId) override {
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

  // --- timers ---

  void KillTimer(int id) {
    auto it = timers.find(id);
    if (it == timers.end()) return;
    if (client) client->killTimer(it->second);
    timers.erase(it);
  }

  void KillAllTimers() {
    if (client) {
      for (const auto& entry : timers) client->killTimer(entry.second);
    }
    timers.clear();
  }
};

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
