// Reading raster pictures and encoding PNG files through the toolkit's image
// codecs.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/qt/png_check.h"
#include "platform/qt/png_encoder.h"

namespace quorix {

bool LoadRasterImage(std::string_view bytes, TBitmap& bitmap, std::string& why) {
  if (bytes.empty()) {
    why = "it is empty";
    return false;
  }
  // A damaged PNG is refused before the toolkit's decoder prints its own
  // error on standard error.
  why = qt::PngDamage(bytes);
  if (!why.empty()) return false;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
    why = "it is not a picture of a format that can be read";
    return false;
  }
  // Straight (not premultiplied) alpha in 0xAARRGGBB: the bitmap's own layout.
  image = image.convertToFormat(QImage::Format_ARGB32);
  bitmap.SetSize(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(bitmap.Scanline(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(TPixel));
  }
  return true;
}

bool LoadRasterImage(std::string_view bytes, TBitmap& bitmap) {
  std::string why;
  return LoadRasterImage(bytes, bitmap, why);
}

bool ReadRasterImageSize(std::string_view bytes, int& width, int& height, std::string& why) {
  if (bytes.empty()) {
    why = "it is empty";
    return false;
  }
  why = qt::PngHeaderDamage(bytes);
  if (!why.empty()) return false;
  // The bytes are not copied: the reader only looks at the header.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  const QSize size = buffer.open(QIODevice::ReadOnly) ? reader.size() : QSize();
  if (!size.isValid()) {
    why = "it is not a picture of a format that can be read";
    return false;
  }
  width = size.width();
  height = size.height();
  return true;
}

bool ReadRasterImageSize(std::string_view bytes, int& width, int& height) {
  std::string why;
  return ReadRasterImageSize(bytes, width, height, why);
}

std::string EncodePngFile(const TBitmap& bitmap) {
  if (bitmap.GetEmpty()) return {};
  // A bitmap opaque all over (every screenshot) is written without the alpha
  // channel: the same pixels, a quarter less to filter and compress.
  const TPixel* pixels = bitmap.Pixels();
  const std::size_t count = static_cast<std::size_t>(bitmap.GetWidth()) * static_cast<std::size_t>(bitmap.GetHeight());
  const bool opaque = std::all_of(pixels, pixels + count, [](TPixel p) { return (p >> 24) == 0xFFu; });
  return qt::EncodePng(pixels, bitmap.GetWidth(), bitmap.GetHeight(), static_cast<std::size_t>(bitmap.GetWidth()),
                       !opaque);
}

}  // namespace quorix
