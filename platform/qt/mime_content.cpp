/*
 * Turns clipboard content into the toolkit's mime data for a copy or a drag. Text, HTML, RTF,
 * custom formats and the image are set up front, and empty ones are skipped. Deferred formats stay
 * inside a QMimeData subclass that reports their types as available but calls each format's Make
 * only when a reader first asks for one of its types, then keeps those bytes for later requests.
 */
#include "platform/qt/mime_content.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace quorix {

namespace {

// Mime data with formats written on the first request for them.
class DeferredMimeData : public QMimeData {
 public:
  // made_ starts with one empty slot per deferred format, so the two vectors share indices.
  explicit DeferredMimeData(std::vector<TClipboardContent::TDeferredFormat> deferred)
      : deferred_(std::move(deferred)), made_(deferred_.size()) {}

  // Lists the formats set directly first, then every type of every deferred format, which makes
  // them look present before any bytes exist.
  QStringList formats() const override {
    QStringList list = QMimeData::formats();
    for (const auto& format : deferred_)
      for (const std::string& type : format.MimeTypes) list.append(QString::fromStdString(type));
    return list;
  }

  bool hasFormat(const QString& type) const override { return Deferred(type) >= 0 || QMimeData::hasFormat(type); }

 protected:
  // retrieveData is const, so the cached bytes live in the mutable made_; a second request for any
  // type of the same format returns the first result without calling Make again.
  QVariant retrieveData(const QString& type, QMetaType preferred) const override {
    const int index = Deferred(type);
    if (index < 0) return QMimeData::retrieveData(type, preferred);
    std::optional<QByteArray>& made = made_[static_cast<std::size_t>(index)];
    if (!made) {
      const std::string bytes = deferred_[static_cast<std::size_t>(index)].Make();
      made = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return *made;
  }

 private:
  // A type named by two deferred formats resolves to the earlier one.
  int Deferred(const QString& type) const {
    const std::string wanted = type.toStdString();
    for (std::size_t i = 0; i < deferred_.size(); ++i)
      for (const std::string& t : deferred_[i].MimeTypes)
        if (t == wanted) return static_cast<int>(i);
    return -1;
  }

  std::vector<TClipboardContent::TDeferredFormat> deferred_;
  mutable std::vector<std::optional<QByteArray>> made_;
};

}  // namespace

std::unique_ptr<QMimeData> MimeDataOf(const TClipboardContent& content) {
  auto data = std::make_unique<DeferredMimeData>(content.Deferred);
  if (!content.Text.empty()) data->setText(QString::fromStdU16String(content.Text));
  if (!content.Html.empty()) data->setHtml(QString::fromUtf8(content.Html.data(), static_cast<qsizetype>(content.Html.size())));
  if (!content.Rtf.empty()) {
    // Word processors ask for one name or the other.
    const QByteArray rtf(content.Rtf.data(), static_cast<qsizetype>(content.Rtf.size()));
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
  }
  for (const TClipboardContent::TCustomFormat& format : content.Custom)
    data->setData(QString::fromStdString(format.MimeType),
                  QByteArray(format.Bytes.data(), static_cast<qsizetype>(format.Bytes.size())));
  // An image with zero width or height is not offered at all.
  if (content.Image.GetWidth() > 0 && content.Image.GetHeight() > 0) {
    // The bitmap's pixels are 0xAARRGGBB words, the image's own layout; the
    // image keeps a copy, as the clipboard (or the drag) outlives the bitmap.
    const QImage view(reinterpret_cast<const uchar*>(content.Image.Pixels()), content.Image.GetWidth(),
                      content.Image.GetHeight(), content.Image.GetWidth() * 4, QImage::Format_RGB32);
    data->setImageData(view.copy());
  }
  return data;
}

}  // namespace quorix
