// TCustomControl on Qt Widgets: its surface (the client area's pixels at the
// screen's density), painting what is invalid, presenting what handlers drew
// outside a paint, and scrolling the pixels.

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

// Runs one of the control's handlers inside the event guard, then has the
// surface presented: handlers (animation ticks above all) draw on it
// directly. The widget is looked at through a guard of its own, as the
// handler may have destroyed the control.
// What a handler paints shows through Invalidate, Update and Present; an
// animation tick presents, once, the area its frames were drawn in.
void TCustomControl::Impl::Deliver(const std::function<void()>& handler, TEventKind kind) {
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
void TCustomControl::Impl::PresentNow(ClientWidget& widget, const QRegion& region) {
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
QImage TCustomControl::Impl::SurfaceView() const {
  QImage view(reinterpret_cast<const uchar*>(surface.Pixels()), surface.GetWidth(), surface.GetHeight(),
              surface.GetWidth() * 4, QImage::Format_RGB32);
  view.setDevicePixelRatio(scale);
  return view;
}

// A window image of the surface's own pixel layout and density, pixel for
// pixel: the rows are copied as they are, opaque.
bool TCustomControl::Impl::CopiesRowsInto(const QImage& image) const {
  const QImage::Format f = image.format();
  return image.devicePixelRatio() == scale &&
         (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied);
}

// r and offset in device pixels.
void TCustomControl::Impl::CopyRows(QImage& image, const QRect& r, QPoint offset) const {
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
bool TCustomControl::Impl::InNativeChild(const QWidget& widget) {
  for (const QWidget* w = &widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (w->internalWinId() != 0) return true;
  }
  return false;
}

bool TCustomControl::Impl::HasVisibleChildren(const QWidget& widget) {
  for (const QObject* child : widget.children()) {
    if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return true;
  }
  return false;
}

// Places the client widget and the bars for the control's size, its frame
// and the bars' visibility and side; a new client size resizes the surface,
// invalidates all of it and tells the control before returning.
void TCustomControl::Impl::Layout() {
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
void TCustomControl::Impl::SetDensity(int density) {
  scale = density;
  canvas->SetScale(density);
  surface.SetSize(clientSize.width() * density, clientSize.height() * density);
  invalid = QRegion(0, 0, clientSize.width(), clientSize.height());
}

// Returns the part painted (empty when nothing was).
QRect TCustomControl::Impl::PaintInvalid() {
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

void TCustomControl::Impl::Invalidate(const QRect& rect) {
  const QRect r = rect.intersected(QRect(QPoint(0, 0), clientSize));
  if (r.isEmpty()) return;
  invalid += r;
  RepaintClient(r);
}

// Has the toolkit repaint that part of the client widget from the surface.
void TCustomControl::Impl::RepaintClient(const QRect& part) {
  if (!client) return;
  client->update(part);
  repaintPending = true;
}

void TCustomControl::Impl::ClientPaint(QWidget& widget, const QPaintEvent& event) {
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

void TCustomControl::Impl::ScrollClient(int dx, int dy) {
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

}  // namespace quorix
