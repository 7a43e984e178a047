/*
 * Reads and writes the system clipboard through Qt's QClipboard, in its Clipboard mode rather than
 * the selection: plain text, whole MIME content, the list of formats on offer, the raw bytes of
 * one format, and a picture. Each function first calls Application().Initialize, so the clipboard
 * can be used before any control has started the toolkit.
 */
#include "platform/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

#include <cstring>
#include <memory>

#include "platform/controls.h"
#include "platform/qt/mime_content.h"

namespace quorix {

void SetClipboardText(const UnicodeString& text) {
  // The clipboard belongs to the toolkit's application.
  Application().Initialize(0, nullptr);
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
}

UnicodeString ClipboardText() {
  Application().Initialize(0, nullptr);
  return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdU16String();
}

void SetClipboardContent(const TClipboardContent& content) {
  Application().Initialize(0, nullptr);
  // The clipboard takes the data over.
  QGuiApplication::clipboard()->setMimeData(MimeDataOf(content).release(), QClipboard::Clipboard);
}

std::vector<std::string> ClipboardFormats() {
  Application().Initialize(0, nullptr);
  std::vector<std::string> formats;
  // Qt may return no MIME data at all; the list then stays empty.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))
    for (const QString& format : data->formats()) formats.push_back(format.toStdString());
  return formats;
}

std::string ClipboardData(const std::string& mimeType) {
  Application().Initialize(0, nullptr);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  // No data and a format that is not on offer both give an empty string.
  if (!data) return {};
  const QByteArray bytes = data->data(QString::fromStdString(mimeType));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool ClipboardImage(TBitmap& image) {
  Application().Initialize(0, nullptr);
  // Converting to 32-bit RGB gives 4 bytes a pixel; a clipboard without a picture stays null after
  // conversion, so false.
  const QImage picture = QGuiApplication::clipboard()->image(QClipboard::Clipboard).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return false;
  image.SetSize(picture.width(), picture.height());
  // Copied one row at a time, width * 4 bytes each (a 10-pixel-wide picture gives 40 bytes a row).
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(image.Scanline(y), picture.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
  return true;
}

}  // namespace quorix
