#include "platform/testing/probes.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <vector>

#include "platform/qt/control_window.h"
#include "platform/qt/direct_present_probe.h"

namespace quorix {

UnicodeString ShownHintText() {
  if (!QToolTip::isVisible()) return UnicodeString();
  // The characters a reader sees: the tip's label reads text that looks like
  // markup as rich text, as the document here does.
  const QString text = QToolTip::text();
  if (!Qt::mightBeRichText(text)) return text.toStdU16String();
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText().toStdU16String();
}

TBitmap WindowPixels(TCustomControl& control) {
  QWidget* client = control.Window().Client;
  QBackingStore* store = client ? client->window()->backingStore() : nullptr;
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return TBitmap();
  const QImage& image = *static_cast<QImage*>(device);
  // The store holds device pixels: on a screen of a higher density, more
  // of them than the client has logical ones.
  const int ratio = static_cast<int>(image.devicePixelRatio());
  const QPoint offset = client->mapTo(client->window(), QPoint(0, 0)) * ratio;
  const int width = client->width() * ratio;
  const int height = client->height() * ratio;
  TBitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb rgb = image.pixel(x + offset.x(), y + offset.y());
      pixels.Scanline(y)[x] = PixelFromColor(RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    }
  }
  return pixels;
}

struct TPaintRecorder::Filter final : QObject {
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == client && event->type() == QEvent::Paint) Record(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  void Record(const QRegion& region) {
    std::vector<TRect>& rects = paints.emplace_back();
    for (const QRect& r : region) rects.push_back(Bounds(r.left(), r.top(), r.width(), r.height()));
  }

  // The recorders alive, each told of the direct presents of its own client;
  // the platform's probe is set only while there is one.
  static std::vector<Filter*>& Alive() {
    static std::vector<Filter*> alive;
    return alive;
  }
  static void DirectlyPresented(const QWidget& widget, const QRegion& region) {
    for (Filter* filter : Alive()) {
      if (&widget == filter->client) filter->Record(region);
    }
  }

  QPointer<QWidget> client;
  std::vector<std::vector<TRect>> paints;
};

TPaintRecorder::TPaintRecorder(TCustomControl& control) : filter_(std::make_unique<Filter>()) {
  filter_->client = control.Window().Client;
  if (filter_->client) filter_->client->installEventFilter(filter_.get());
  Filter::Alive().push_back(filter_.get());
  DirectPresentProbe = &Filter::DirectlyPresented;
}

TPaintRecorder::~TPaintRecorder() {
  std::erase(Filter::Alive(), filter_.get());
  if (Filter::Alive().empty()) DirectPresentProbe = nullptr;
  if (filter_->client) filter_->client->removeEventFilter(filter_.get());
}

const std::vector<std::vector<TRect>>& TPaintRecorder::Paints() const { return filter_->paints; }

void TPaintRecorder::Clear() { filter_->paints.clear(); }

}  // namespace quorix
