#include "platform/qt/png_encoder.h"

#include <QByteArray>

#include <algorithm>
#include <array>

#include "platform/qt/png_crc.h"

namespace quorix::qt {

namespace {

// zlib's level 3: the fastest kind of matching, with a little more searching
// than level 1 for a few per cent smaller files at the same speed.
constexpr int kDeflateLevel = 3;

constexpr qsizetype kMaxChunkData = qsizetype{1} << 20;

void PutBigEndian(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], const char* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data, size);
  PutBigEndian(out, PngCrc(out.data() + typeAt, out.data() + out.size()));
}

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride, bool withAlpha) {
  const std::size_t channels = withAlpha ? 4 : 3;
  const std::size_t rowBytes = 1 + channels * static_cast<std::size_t>(width);
  // Every row with filter type 0 (none) before its samples, in R G B (A) order.
  QByteArray rows(static_cast<qsizetype>(rowBytes * static_cast<std::size_t>(height)), Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(rows.data());
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      out[0] = static_cast<unsigned char>(p >> 16);
      out[1] = static_cast<unsigned char>(p >> 8);
      out[2] = static_cast<unsigned char>(p);
      if (withAlpha) out[3] = static_cast<unsigned char>(p >> 24);
      out += channels;
    }
  }
  // A zlib stream behind the toolkit's four-byte length prefix.
  const QByteArray compressed = qCompress(rows, kDeflateLevel);
  rows.clear();
  if (compressed.size() <= 4) return {};  // the toolkit could not compress (out of memory)

  std::string png("\x89PNG\r\n\x1A\n", 8);
  const auto dataChunks = static_cast<std::size_t>(compressed.size() / kMaxChunkData + 1);
  png.reserve(8 + 25 + static_cast<std::size_t>(compressed.size()) + 12 * (dataChunks + 1));
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.push_back(8);                       // bits per sample
  header.push_back(withAlpha ? 6 : 2);       // colour type: RGBA or RGB
  header.append(3, '\0');                    // deflate, the one filter method, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  // Data chunks of at most a mebibyte: a chunk's length must stay below 2^31.
  for (qsizetype at = 4; at < compressed.size(); at += kMaxChunkData) {
    const qsizetype size = std::min<qsizetype>(kMaxChunkData, compressed.size() - at);
    PutChunk(png, "IDAT", compressed.constData() + at, static_cast<std::size_t>(size));
  }
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace quorix::qt
