#include "platform/qt/png_check.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/png_crc.h"

namespace quorix::qt {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);

// libpng's own bounds: a chunk's length below 2^31, and no side above a
// million pixels unless a program raises its limit (the toolkit does not).
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;
constexpr std::uint32_t kMaxSide = 1000000;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct THeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  int BitDepth = 0;
  int ColourType = 0;
  bool Interlaced = false;
};

// Samples per pixel of a colour type, 0 for a type PNG does not have.
int Channels(int colourType) {
  switch (colourType) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    case 6: return 4;
    default: return 0;
  }
}

bool BitDepthAllowed(int colourType, int depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return depth == 8 || depth == 16;
  }
}

std::string ReadHeader(std::string_view data, THeader& header) {
  header.Width = BigEndian(data, 0);
  header.Height = BigEndian(data, 4);
  header.BitDepth = static_cast<unsigned char>(data[8]);
  header.ColourType = static_cast<unsigned char>(data[9]);
  header.Interlaced = data[12] == 1;
  if (header.Width == 0 || header.Height == 0 || header.Width > kMaxSide || header.Height > kMaxSide)
    return "its header declares " + std::to_string(header.Width) + " x " + std::to_string(header.Height) + " pixels";
  if (Channels(header.ColourType) == 0 || !BitDepthAllowed(header.ColourType, header.BitDepth))
    return "its header declares colour type " + std::to_string(header.ColourType) + " at " +
           std::to_string(header.BitDepth) + " bits, which PNG does not have";
  if (data[10] != 0 || data[11] != 0 || static_cast<unsigned char>(data[12]) > 1)
    return "its header declares a compression, filter or interlace method PNG does not have";
  return {};
}

// The rows the decoder reads, as runs of rows of one length (without the
// filter byte): the image's, or its seven passes' when it is interlaced.
struct TRowRun {
  std::uint64_t Rows = 0;
  std::uint64_t Bytes = 0;
};

std::vector<TRowRun> RowRuns(const THeader& h) {
  const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(Channels(h.ColourType)) * h.BitDepth;
  auto bytesFor = [&](std::uint64_t pixels) { return (pixels * bitsPerPixel + 7) / 8; };
  if (!h.Interlaced) return {{h.Height, bytesFor(h.Width)}};
  // Adam7: each pass's first column and row, and its steps.
  static constexpr std::array<int, 7> kX0{0, 4, 0, 2, 0, 1, 0}, kDx{8, 8, 4, 4, 2, 2, 1};
  static constexpr std::array<int, 7> kY0{0, 0, 4, 0, 2, 0, 1}, kDy{8, 8, 8, 4, 4, 2, 2};
  std::vector<TRowRun> runs;
  for (std::size_t p = 0; p < 7; ++p) {
    const auto x0 = static_cast<std::uint32_t>(kX0[p]), y0 = static_cast<std::uint32_t>(kY0[p]);
    const std::uint64_t columns = h.Width > x0 ? (h.Width - x0 + kDx[p] - 1) / kDx[p] : 0;
    const std::uint64_t rows = h.Height > y0 ? (h.Height - y0 + kDy[p] - 1) / kDy[p] : 0;
    if (columns > 0 && rows > 0) runs.push_back({rows, bytesFor(columns)});
  }
  return runs;
}

// Inflates the image data a piece at a time into a small buffer, checking
// the filter byte that begins each row, until every row is there: libpng
// fails on a stream that is broken, ends early, or names an unknown filter.
class TImageDataCheck {
 public:
  explicit TImageDataCheck(const THeader& header) : runs_(RowRuns(header)) {
    stream_.zalloc = Z_NULL;
    stream_.zfree = Z_NULL;
    stream_.opaque = Z_NULL;
    ready_ = inflateInit(&stream_) == Z_OK;
    if (ready_) SkipEmptyRuns();
  }
  ~TImageDataCheck() {
    if (ready_) inflateEnd(&stream_);
  }
  TImageDataCheck(const TImageDataCheck&) = delete;
  TImageDataCheck& operator=(const TImageDataCheck&) = delete;

  bool Complete() const { return run_ == runs_.size(); }
  // Whether the stream came to its end, or ran on so far past the last row
  // that it was no longer followed.
  bool Closed() const { return ended_ || extra_ > buffer_.size(); }

  // The next IDAT chunk's data; empty when it reads on well. Once every
  // row is there the rest of the stream is inflated to its end, for its
  // checksum, but no further than a buffer's worth of extra bytes: the
  // decoder only warns of those.
  std::string Add(std::string_view data) {
    if (!ready_) return "its image data cannot be checked (out of memory)";
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream_.avail_in = static_cast<uInt>(data.size());
    while (!ended_ && extra_ <= buffer_.size()) {
      stream_.next_out = buffer_.data();
      stream_.avail_out = static_cast<uInt>(buffer_.size());
      const int status = inflate(&stream_, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return "its image data is not a valid deflate stream";
      const std::size_t produced = buffer_.size() - stream_.avail_out;
      if (std::string why = TakeRows(buffer_.data(), produced); !why.empty()) return why;
      if (status == Z_STREAM_END) ended_ = true;
      // Nothing more comes out of what was given: the next chunk goes on.
      if (status == Z_BUF_ERROR || (produced == 0 && stream_.avail_in == 0)) break;
    }
    return {};
  }

 private:
  void SkipEmptyRuns() {
    while (run_ < runs_.size() && runs_[run_].Rows == 0) ++run_;
  }

  std::string TakeRows(const Bytef* out, std::size_t size) {
    std::size_t at = 0;
    while (at < size && !Complete()) {
      const TRowRun& run = runs_[run_];
      if (inRow_ == 0 && out[at] > 4)
        return "a row of its image data names filter " + std::to_string(out[at]) + ", which PNG does not have";
      const std::uint64_t step = std::min<std::uint64_t>(size - at, run.Bytes + 1 - inRow_);
      at += static_cast<std::size_t>(step);
      inRow_ += step;
      if (inRow_ == run.Bytes + 1) {
        inRow_ = 0;
        if (++rowInRun_ == run.Rows) {
          rowInRun_ = 0;
          ++run_;
          SkipEmptyRuns();
        }
      }
    }
    extra_ += size - at;
    return {};
  }

  std::vector<TRowRun> runs_;
  std::size_t run_ = 0;
  std::uint64_t rowInRun_ = 0;
  std::uint64_t inRow_ = 0;  // bytes of the current row seen, its filter byte included
  z_stream stream_{};
  bool ready_ = false;
  bool ended_ = false;
  std::size_t extra_ = 0;  // bytes inflated past the last row
  std::array<Bytef, 1 << 16> buffer_{};
};

std::string At(std::string_view type, std::size_t at) {
  return "the " + std::string(type) + " chunk at byte " + std::to_string(at);
}

// The file's chunks one after another, each checked by what its type asks.
class TChunkCheck {
 public:
  explicit TChunkCheck(bool headerOnly) : headerOnly_(headerOnly) {}

  // Empty when the chunk is sound and the file goes on; done_ tells when
  // nothing more need be read.
  std::string Chunk(std::string_view type, std::string_view body, std::size_t at) {
    if ((index_++ == 0) != (type == "IHDR"))
      return index_ == 1 ? "the file does not begin with its IHDR chunk" : At(type, at) + " is a second IHDR";
    if (data_ && type != "IDAT") dataEnded_ = true;
    if (type == "IHDR") return Header(body, at);
    if (type == "PLTE") return Palette(body, at);
    if (type == "IDAT") return ImageData(body, at);
    if (type == "IEND") return End(body, at);
    return {};
  }

  bool Done() const { return done_; }

 private:
  std::string Header(std::string_view body, std::size_t at) {
    if (body.size() != 13) return At("IHDR", at) + " is " + std::to_string(body.size()) + " bytes long, not 13";
    return ReadHeader(body, header_);
  }

  std::string Palette(std::string_view body, std::size_t at) {
    if (body.empty() || body.size() % 3 != 0 || body.size() > 768)
      return At("PLTE", at) + " is not a palette of 1 to 256 colours";
    if (palette_) return At("PLTE", at) + " is a second palette";
    if (data_) return At("PLTE", at) + " comes after the image data";
    if (header_.ColourType == 0 || header_.ColourType == 4) return At("PLTE", at) + " is a palette in a grey picture";
    palette_ = true;
    return {};
  }

  std::string ImageData(std::string_view body, std::size_t at) {
    if (header_.ColourType == 3 && !palette_) return "its image data comes before the palette it needs";
    if (dataEnded_) return At("IDAT", at) + " comes after other chunks that follow the image data";
    if (headerOnly_) {
      done_ = true;
      return {};
    }
    if (!data_) data_ = std::make_unique<TImageDataCheck>(header_);
    if (std::string why = data_->Add(body); !why.empty()) return At("IDAT", at) + ": " + why;
    return {};
  }

  std::string End(std::string_view body, std::size_t at) {
    done_ = true;
    if (!body.empty()) return At("IEND", at) + " is not empty";
    if (!data_) return "it has no image data (IDAT chunk)";
    if (!data_->Complete()) return "its image data ends before its last row";
    // The decoder reads the stream to its end after the last row.
    if (!data_->Closed()) return "its image data ends before its deflate stream does";
    return {};
  }

  bool headerOnly_;
  int index_ = 0;
  THeader header_;
  bool palette_ = false;
  std::unique_ptr<TImageDataCheck> data_;
  bool dataEnded_ = false;
  bool done_ = false;
};

std::string Damage(std::string_view bytes, bool headerOnly) {
  if (bytes.substr(0, kSignature.size()) != kSignature) return {};
  TChunkCheck check(headerOnly);
  for (std::size_t at = kSignature.size(); !check.Done();) {
    if (bytes.size() - at < 12)
      return "the file ends at byte " + std::to_string(bytes.size()) + ", before its IEND chunk";
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (!std::all_of(type.begin(), type.end(), IsLetter))
      return "the chunk at byte " + std::to_string(at) + " has no valid type";
    if (length > kMaxChunkLength || length > bytes.size() - at - 12)
      return At(type, at) + " runs past the end of the file";
    const std::string_view body = bytes.substr(at + 8, length);
    if (PngCrc(bytes.data() + at + 4, body.data() + body.size()) != BigEndian(bytes, at + 8 + length))
      return At(type, at) + " fails its CRC check";
    if (std::string why = check.Chunk(type, body, at); !why.empty()) return why;
    at += 12 + length;
  }
  return {};
}

}  // namespace

std::string PngDamage(std::string_view bytes) { return Damage(bytes, false); }

std::string PngHeaderDamage(std::string_view bytes) { return Damage(bytes, true); }

}  // namespace quorix::qt
