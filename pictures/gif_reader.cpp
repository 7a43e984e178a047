#include "pictures/gif_reader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pictures/gif_lzw.h"
#include "pictures/picture_limits.h"
#include "platform/graphics.h"

namespace quorix {

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

constexpr std::size_t kSignatureSize = 6;
constexpr std::size_t kLogicalScreenSize = 7;
constexpr std::size_t kImageDescriptorSize = 10;
// Where a signature that is not at the start may stand instead: some writers
// put a 4-byte length or tag in front of the file.
constexpr std::size_t kSignatureRetryOffset = 4;

constexpr std::uint8_t kColorTableFlag = 0x80;
constexpr std::uint8_t kInterlaceFlag = 0x40;
constexpr std::uint8_t kColorTableSizeBits = 0x07;

// Interlaced rows arrive in four passes: every 8th row from row 0, every 8th
// from row 4, every 4th from row 2, every 2nd from row 1.
struct InterlacePass {
  int Start;
  int Step;
};
constexpr InterlacePass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

int Word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

bool IsGifSignature(const std::uint8_t* p) {
  auto upper = [](std::uint8_t c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
  return upper(p[0]) == 'G' && upper(p[1]) == 'I' && upper(p[2]) == 'F';
}

[[noreturn]] void Fail(const char* message) { throw EInvalidGraphic(message); }

// Calls visit(displayRow, decodedRow) for the first `rows` rows of an
// interlaced image of the given height, in the order they are stored.
template <typename Visit>
void ForEachInterlacedRow(int height, std::size_t rows, Visit visit) {
  std::size_t decodedRow = 0;
  for (const InterlacePass& pass : kInterlacePasses) {
    for (int y = pass.Start; y < height; y += pass.Step) {
      if (decodedRow == rows) return;
      visit(y, decodedRow++);
    }
  }
}

// The stored pixels of an interlaced frame from its first `count` decoded
// indices: display rows 0 up to the lowest row that received data, at most
// `keptRows` of them; rows not (or not fully) decoded are index 0.
void Deinterlace(const std::uint8_t* decoded, std::size_t count, int width, int height, std::size_t keptRows,
                 std::vector<std::uint8_t>& out) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t rows = (count + w - 1) / w;
  std::size_t storedRows = 0;
  ForEachInterlacedRow(height, rows, [&](int y, std::size_t) {
    if (static_cast<std::size_t>(y) < keptRows) storedRows = std::max(storedRows, static_cast<std::size_t>(y) + 1);
  });
  out.assign(storedRows * w, 0);
  ForEachInterlacedRow(height, rows, [&](int y, std::size_t row) {
    if (static_cast<std::size_t>(y) >= storedRows) return;
    const std::size_t n = std::min(w, count - row * w);
    std::copy_n(decoded + row * w, n, out.data() + static_cast<std::size_t>(y) * w);
  });
}

}  // namespace

TGIFReader::TGIFReader(std::string_view bytes, TGIFImage& image, TDecodedPixelBudget* budget,
                       const std::shared_ptr<const void>& keeper)
    : begin_(reinterpret_cast<const std::uint8_t*>(bytes.data())),
      p_(begin_),
      end_(begin_ + bytes.size()),
      image_(image),
      pixelBudget_(kGIFMaxImagePixels),
      setBudget_(budget),
      keeper_(keeper) {}

std::size_t TGIFReader::Read(std::string_view bytes, TGIFImage& image, TDecodedPixelBudget* budget,
                             const std::shared_ptr<const void>& keeper) {
  TGIFReader reader(bytes, image, budget, keeper);
  reader.read_signature();
  reader.read_logical_screen();
  reader.read_frames();
  return static_cast<std::size_t>(reader.p_ - reader.begin_);
}

void TGIFReader::read_signature() {
  if (left() < kSignatureSize) Fail("the file is too short to hold a GIF signature");
  if (!IsGifSignature(p_)) {
    if (static_cast<std::size_t>(end_ - begin_) < kSignatureRetryOffset + kSignatureSize)
      Fail("the file does not start with a GIF signature");
    p_ = begin_ + kSignatureRetryOffset;
    if (!IsGifSignature(p_)) Fail("the file does not start with a GIF signature");
  }
  // The version (87a, 89a or anything else) does not change how we read.
  p_ += kSignatureSize;
}

void TGIFReader::read_logical_screen() {
  if (left() < kLogicalScreenSize) Fail("the file ends inside the logical screen descriptor");
  image_.width_ = Word(p_);
  image_.height_ = Word(p_ + 2);
  CheckDeclaredPictureSize(image_.width_, image_.height_);
  const std::uint8_t flags = p_[4];
  image_.backgroundIndex_ = p_[5];
  image_.aspectRatio_ = p_[6];
  p_ += kLogicalScreenSize;
  if (flags & kColorTableFlag) {
    auto table = std::make_shared<TGIFColorTable>();
    read_color_table(flags, *table);
    image_.globalColorTable_ = std::move(table);
  }
}

// A colour table cut short keeps the entries that are there; the stream has
// then ended, which ends the picture without error.
void TGIFReader::read_color_table(int flags, TGIFColorTable& table) {
  const std::size_t count = std::size_t{2} << (flags & kColorTableSizeBits);
  const std::size_t n = std::min(count, left() / 3);
  table.resize(n);
  for (std::size_t i = 0; i < n; ++i, p_ += 3) table[i] = TGIFColor{p_[0], p_[1], p_[2]};
  if (n < count) p_ = end_;
}

void TGIFReader::skip_zero_bytes() {
  while (p_ < end_ && *p_ == 0) ++p_;
}

void TGIFReader::read_frames() {
  skip_zero_bytes();
  while (p_ < end_ && *p_ != kTrailer) {
    // A block of any other type ends the frame list; the rest of the stream
    // is not ours to interpret.
    if (*p_ != kExtensionIntroducer && *p_ != kImageSeparator) break;
    TGIFFrame frame(&image_);
    TPendingFrame pending;
    pending.FirstExtension = extensions_.size();
    const std::size_t bytesMark = bytes_.size();
    read_frame(frame, pending);
    const bool hasPixels = pending.Data.HasPixelData && frame.Width != 0 && frame.Height != 0;
    if (hasPixels || pending.ExtensionCount != 0) {
      frames_.push_back(std::move(frame));
      pending_.push_back(pending);
    } else {
      bytes_.resize(bytesMark);
    }
    skip_zero_bytes();
  }
  if (p_ < end_ && *p_ == kTrailer) ++p_;
  keep_frames();
}

void TGIFReader::keep_frames() {
  if (frames_.empty()) return;
  auto records = std::make_shared<TGIFFrameRecords>();
  // Copies of the exact size: the growing buffers' spare room stays behind.
  records->Bytes.assign(bytes_.begin(), bytes_.end());
  records->Extensions.reserve(extensions_.size());
  for (const TPendingExtension& e : extensions_)
    records->Extensions.emplace_back(e.Label, std::span<const std::uint8_t>(records->Bytes).subspan(e.At, e.Size));
  records->Frames.reserve(pending_.size());
  bool slicesLoadedBytes = false;
  for (const TPendingFrame& pending : pending_) {
    TGIFFrameData& data = records->Frames.emplace_back(pending.Data);
    if (pending.OwnBytes) {
      data.Bytes = std::span<const std::uint8_t>(records->Bytes).subspan(pending.BytesAt, pending.BytesSize);
    } else if (!data.Bytes.empty()) {
      slicesLoadedBytes = true;
    }
    data.Extensions =
        std::span<const TGIFExtension>(records->Extensions).subspan(pending.FirstExtension, pending.ExtensionCount);
    if (pending.ControlExtension != SIZE_MAX) data.ControlExtension = &data.Extensions[pending.ControlExtension];
  }
  if (slicesLoadedBytes) records->BytesKeeper = keeper_;
  image_.frames_.Reserve(static_cast<int>(frames_.size()));
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    frames_[i].data_ = std::shared_ptr<const TGIFFrameData>(records, &records->Frames[i]);
    image_.frames_.Add(std::move(frames_[i]));
  }
}

void TGIFReader::read_frame(TGIFFrame& frame, TPendingFrame& pending) {
  while (p_ < end_ && *p_ == kExtensionIntroducer) {
    // A frame has at most one graphic control extension. A second one before
    // an image belongs to the next image: it ends this frame (which keeps its
    // extensions but has no image) rather than being dropped or overriding.
    if (pending.ControlExtension != SIZE_MAX && left() > 1 && p_[1] == TGIFExtension::kControlLabel) return;
    read_extension(pending);
  }
  // Extensions without an image: at the end of the stream, before the
  // trailer or before zero padding.
  if (p_ == end_ || *p_ == kTrailer || *p_ == 0) return;
  read_image_descriptor(frame, pending);
  read_image_data(frame, pending);
}

void TGIFReader::read_extension(TPendingFrame& pending) {
  ++p_;  // the introducer
  if (p_ == end_) return;
  const std::uint8_t label = *p_++;
  const std::size_t at = bytes_.size();
  p_ = gif::ReadSubBlocks(p_, end_, bytes_);
  if (label == TGIFExtension::kControlLabel && pending.ControlExtension == SIZE_MAX)
    pending.ControlExtension = pending.ExtensionCount;
  extensions_.push_back({label, at, bytes_.size() - at});
  ++pending.ExtensionCount;
}

void TGIFReader::read_image_descriptor(TGIFFrame& frame, TPendingFrame& pending) {
  TGIFFrameData& data = pending.Data;
  if (left() < kImageDescriptorSize) Fail("the file ends inside an image descriptor");
  if (*p_ != kImageSeparator) Fail("an image descriptor does not start with the image separator 0x2C");
  frame.Left = static_cast<std::uint16_t>(Word(p_ + 1));
  frame.Top = static_cast<std::uint16_t>(Word(p_ + 3));
  frame.Width = static_cast<std::uint16_t>(Word(p_ + 5));
  frame.Height = static_cast<std::uint16_t>(Word(p_ + 7));
  const std::uint8_t flags = p_[9];
  p_ += kImageDescriptorSize;
  if (frame.Width == 0 || frame.Height == 0) {
    frame.Width = static_cast<std::uint16_t>(image_.width_);
    frame.Height = static_cast<std::uint16_t>(image_.height_);
  }
  data.Interlaced = (flags & kInterlaceFlag) != 0;
  if (flags & kColorTableFlag) {
    auto table = std::make_shared<TGIFColorTable>();
    read_color_table(flags, *table);
    frame.localColorTable_ = std::move(table);
  }
}

void TGIFReader::read_image_data(TGIFFrame& frame, TPendingFrame& pending) {
  TGIFFrameData& data = pending.Data;
  if (p_ == end_) return;
  const int minCodeSize = *p_++;
  const std::size_t limit = static_cast<std::size_t>(
      std::min<std::uint64_t>({frame.PixelCount(), kGIFMaxFramePixels, pixelBudget_}));
  // The frame's rectangle is paid for before a single code is read: the
  // cost of decoding lies in what the rectangle asks for, and a few bytes of
  // data can ask for all of it.
  if (setBudget_) setBudget_->Take(static_cast<std::int64_t>(limit));
  const std::uint8_t* chain = p_;
  const gif::LzwResult result = gif::DecodeLzw(p_, end_, minCodeSize, limit, decoded_);
  p_ = result.End;
  // Damaged data (cut short, a code out of range) keeps what came before it.
  if (result.Decoded == 0) return;
  data.HasPixelData = true;
  std::span<const std::uint8_t> stored(decoded_.data(), result.Decoded);
  if (data.Interlaced) {
    const std::size_t keptRows = std::min<std::size_t>(frame.Height, limit / frame.Width);
    Deinterlace(decoded_.data(), result.Decoded, frame.Width, frame.Height, keptRows, rows_);
    stored = rows_;
  }
  data.StoredCount = static_cast<std::uint32_t>(stored.size());
  data.DecodedCount = static_cast<std::uint32_t>(result.Decoded);
  // The chain in place when the bytes' keeper lets the frame hold them, else
  // a copy among the records' bytes; the buffers serve the next frame.
  const auto chainBytes = static_cast<std::size_t>(result.End - chain);
  data.KeepsLzwData = chainBytes < stored.size();
  std::span<const std::uint8_t> kept = stored;
  if (data.KeepsLzwData) {
    data.MinCodeSize = static_cast<std::uint8_t>(minCodeSize);
    data.DecodeWidth = frame.Width;
    data.DecodeHeight = frame.Height;
    data.DecodeLimit = static_cast<std::uint32_t>(limit);
    kept = {chain, chainBytes};
  }
  if (data.KeepsLzwData && keeper_) {
    data.Bytes = kept;
  } else {
    pending.OwnBytes = true;
    pending.BytesAt = bytes_.size();
    pending.BytesSize = kept.size();
    bytes_.insert(bytes_.end(), kept.begin(), kept.end());
  }
  pixelBudget_ -= std::min<std::size_t>(pixelBudget_, data.StoredCount);
}

std::span<const std::uint8_t> TGIFReader::DecodeStoredIndices(const TGIFFrameData& data,
                                                              std::vector<std::uint8_t>& work,
                                                              std::vector<std::uint8_t>& rows) {
  if (!data.KeepsLzwData) return data.Bytes;
  const std::uint8_t* begin = data.Bytes.data();
  // The same bytes, code size and limit as at the load give the same indices.
  const gif::LzwResult result =
      gif::DecodeLzw(begin, begin + data.Bytes.size(), data.MinCodeSize, data.DecodeLimit, work);
  if (!data.Interlaced) return {work.data(), std::min<std::size_t>(result.Decoded, data.StoredCount)};
  const std::size_t keptRows = std::min<std::size_t>(data.DecodeHeight, data.DecodeLimit / data.DecodeWidth);
  Deinterlace(work.data(), result.Decoded, data.DecodeWidth, data.DecodeHeight, keptRows, rows);
  return {rows.data(), std::min<std::size_t>(rows.size(), data.StoredCount)};
}

}  // namespace quorix
