#include "platform/testing/probes.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include "platform/qt/control_widgets.h"
#include "platform/qt/control_window.h"

namespace quorix {

UnicodeString ShownHintText() { return QToolTip::isVisible() ? QToolTip::text().toStdU16String() : UnicodeString(); }

struct TPaintRecorder::Filter final : QObject, DirectPresentListener {
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == client && event->type() == QEvent::Paint) Record(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  void DirectlyPresented(const QWidget& widget, const QRegion& region) override {
    if (&widget == client) Record(region);
  }
  void Record(const QRegion& region) {
    std::vector<TRect>& rects = paints.emplace_back();
    for (const QRect& r : region) rects.push_back(Bounds(r.left(), r.top(), r.width(), r.height()));
  }
  QPointer<QWidget> client;
  std::vector<std::vector<TRect>> paints;
};

TPaintRecorder::TPaintRecorder(TCustomControl& control) : filter_(std::make_unique<Filter>()) {
  filter_->client = control.Window().Client;
  if (filter_->client) filter_->client->installEventFilter(filter_.get());
  AddDirectPresentListener(filter_.get());
}

TPaintRecorder::~TPaintRecorder() {
  RemoveDirectPresentListener(filter_.get());
  if (filter_->client) filter_->client->removeEventFilter(filter_.get());
}

const std::vector<std::vector<TRect>>& TPaintRecorder::Paints() const { return filter_->paints; }

void TPaintRecorder::Clear() { filter_->paints.clear(); }

}  // namespace quorix
