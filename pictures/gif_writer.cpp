#include "pictures/gif_writer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorix {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxWord = 0xFFFF;
constexpr unsigned kTableSize = 1u << kMaxCodeBits;

struct InterlacePass {
  int Start;
  int Step;
};
constexpr InterlacePass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

void PutByte(std::string& out, int v) { out.push_back(static_cast<char>(v & 0xFF)); }
// Sizes, positions, delays and loop counts are 16-bit fields: a value that
// does not fit is refused, never cut to its low bits (a picture 65556 pixels
// wide would otherwise be written as 20 pixels wide, of other pixels).
void PutWord(std::string& out, int v) {
  if (v < 0 || v > kMaxWord) {
    throw std::out_of_range("a GIF field holds 0.." + std::to_string(kMaxWord) + ", not " + std::to_string(v));
  }
  PutByte(out, v);
  PutByte(out, v >> 8);
}

// The size field of a colour table's flags: the table holds 2^(n + 1) entries.
int ColorTableSizeBits(std::size_t count) {
  int n = 0;
  while ((std::size_t{2} << n) < count && n < 7) ++n;
  return n;
}

void PutColorTable(std::string& out, const TGIFColorTable& table) {
  const std::size_t padded = std::size_t{2} << ColorTableSizeBits(table.size());
  for (std::size_t i = 0; i < padded; ++i) {
    const TGIFColor c = i < table.size() ? table[i] : TGIFColor{};
    PutByte(out, c.Red);
    PutByte(out, c.Green);
    PutByte(out, c.Blue);
  }
}

// The dictionary of the encoder: (prefix code, next index) -> code, open
// addressing over twice the table size.
class CodeDictionary {
 public:
  void Clear() { keys_.fill(kEmpty); }
  // The code for the key, or -1.
  int Find(std::uint32_t key) const {
    for (std::uint32_t slot = Hash(key);; slot = (slot + 1) & kMask) {
      if (keys_[slot] == kEmpty) return -1;
      if (keys_[slot] == key) return codes_[slot];
    }
  }
  void Insert(std::uint32_t key, int code) {
    std::uint32_t slot = Hash(key);
    while (keys_[slot] != kEmpty) slot = (slot + 1) & kMask;
    keys_[slot] = key;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr std::uint32_t kSlots = 2 * kTableSize * 2;
  static constexpr std::uint32_t kMask = kSlots - 1;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  static std::uint32_t Hash(std::uint32_t key) { return (key * 2654435761u) >> 18 & kMask; }
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint16_t, kSlots> codes_{};
};

// The minimum code size for a colour table of `colors` entries and indices up
// to maxIndex: at least 2, as the format asks.
int LzwMinCodeSizeFor(std::size_t colors, int maxIndex) {
  int bits = 2;
  while (bits < 8 && ((std::size_t{1} << bits) < colors || (1 << bits) <= maxIndex)) ++bits;
  return bits;
}

}  // namespace

void TGifCodePacker::Put(unsigned code, int bits) {
  acc_ |= (code & ((1u << bits) - 1)) << bits_;
  bits_ += bits;
  while (bits_ >= 8) {
    bytes_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ >>= 8;
    bits_ -= 8;
  }
}

std::string TGifCodePacker::Bytes() const {
  std::string out = bytes_;
  if (bits_ > 0) out.push_back(static_cast<char>(acc_ & 0xFF));
  return out;
}

std::string EncodeLzw(std::span<const std::uint8_t> indices, int minCodeSize) {
  minCodeSize = std::clamp(minCodeSize, 2, 8);
  const unsigned clear = 1u << minCodeSize;
  const unsigned endCode = clear + 1;
  const unsigned rootMask = clear - 1;
  TGifCodePacker packer;
  auto dictionary = std::make_unique<CodeDictionary>();
  int codeSize = minCodeSize + 1;
  unsigned next = clear + 2;
  auto reset = [&] {
    dictionary->Clear();
    codeSize = minCodeSize + 1;
    next = clear + 2;
  };
  reset();
  packer.Put(clear, codeSize);
  if (indices.empty()) {
    packer.Put(endCode, codeSize);
    return packer.Bytes();
  }

  // The decoder adds a table entry for every code but the first after a
  // clear, one code behind the encoder; the code size grows when the next
  // free code no longer fits, which the encoder sees one entry earlier.
  unsigned w = indices[0] & rootMask;
  bool firstSinceClear = true;
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const unsigned k = indices[i] & rootMask;
    const std::uint32_t key = (w << 8) | k;
    const int found = dictionary->Find(key);
    if (found >= 0) {
      w = static_cast<unsigned>(found);
      continue;
    }
    packer.Put(w, codeSize);
    firstSinceClear = false;
    if (next < kTableSize) {
      dictionary->Insert(key, static_cast<int>(next));
      ++next;
      if (next > (1u << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
      if (next == kTableSize) {
        packer.Put(clear, codeSize);
        reset();
        firstSinceClear = true;
      }
    }
    w = k;
  }
  packer.Put(w, codeSize);
  // The decoder adds an entry for that last code too (unless it is the first
  // after a clear, or the table is full), which may widen the end code.
  if (!firstSinceClear && next < kTableSize) {
    ++next;
    if (next > (1u << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
  }
  packer.Put(endCode, codeSize);
  return packer.Bytes();
}

std::string PackSubBlocks(std::string_view data) {
  constexpr int blockSize = 255;  // the most a sub-block holds
  std::string out;
  out.reserve(data.size() + data.size() / static_cast<std::size_t>(blockSize) + 2);
  for (std::size_t pos = 0; pos < data.size(); pos += static_cast<std::size_t>(blockSize)) {
    const std::size_t n = std::min(data.size() - pos, static_cast<std::size_t>(blockSize));
    PutByte(out, static_cast<int>(n));
    out.append(data.substr(pos, n));
  }
  PutByte(out, 0);
  return out;
}

std::string GifHeader(const TGifWriterScreen& screen) {
  std::string out = "GIF89a";
  PutWord(out, screen.Width);
  PutWord(out, screen.Height);
  int flags = 0;
  if (!screen.GlobalColorTable.empty())
    flags = 0x80 | ((std::clamp(screen.ColorResolution, 1, 8) - 1) << 4) | ColorTableSizeBits(screen.GlobalColorTable.size());
  PutByte(out, flags);
  PutByte(out, screen.BackgroundIndex);
  PutByte(out, 0);  // no aspect ratio given
  if (!screen.GlobalColorTable.empty()) PutColorTable(out, screen.GlobalColorTable);

  if (screen.LoopCount >= 0) {
    PutByte(out, 0x21);
    PutByte(out, 0xFF);
    PutByte(out, 11);
    out += "NETSCAPE2.0";
    PutByte(out, 3);
    PutByte(out, 1);
    PutWord(out, screen.LoopCount);
    PutByte(out, 0);
  }
  return out;
}

std::string GifControlExtension(const TGifWriterFrame& frame) {
  std::string out;
  PutByte(out, 0x21);
  PutByte(out, 0xF9);
  PutByte(out, 4);
  PutByte(out, ((frame.Disposal & 7) << 2) | (frame.Transparent ? 1 : 0));
  PutWord(out, frame.Delay);
  PutByte(out, frame.TransparentIndex);
  PutByte(out, 0);
  return out;
}

std::string GifImageDescriptor(const TGifWriterFrame& frame) {
  std::string out;
  PutByte(out, 0x2C);
  PutWord(out, frame.Left);
  PutWord(out, frame.Top);
  PutWord(out, frame.Width);
  PutWord(out, frame.Height);
  int flags = frame.Interlaced ? 0x40 : 0;
  if (!frame.LocalColorTable.empty()) flags |= 0x80 | ColorTableSizeBits(frame.LocalColorTable.size());
  PutByte(out, flags);
  if (!frame.LocalColorTable.empty()) PutColorTable(out, frame.LocalColorTable);
  return out;
}

int GifMinCodeSize(const TGifWriterFrame& frame, std::size_t globalColors) {
  const std::size_t colors = !frame.LocalColorTable.empty() ? frame.LocalColorTable.size() : globalColors;
  int maxIndex = 0;
  for (std::uint8_t v : frame.Indices) maxIndex = std::max<int>(maxIndex, v);
  return LzwMinCodeSizeFor(colors, maxIndex);
}

std::vector<std::uint8_t> GifIndicesInFileOrder(const TGifWriterFrame& frame) {
  if (!frame.Interlaced) return frame.Indices;
  const std::size_t w = static_cast<std::size_t>(std::max(frame.Width, 0));
  std::vector<std::uint8_t> out;
  out.reserve(frame.Indices.size());
  for (const InterlacePass& pass : kInterlacePasses) {
    for (int y = pass.Start; y < frame.Height; y += pass.Step) {
      const std::size_t begin = static_cast<std::size_t>(y) * w;
      if (begin >= frame.Indices.size()) continue;
      const std::size_t end = std::min(begin + w, frame.Indices.size());
      out.insert(out.end(), frame.Indices.begin() + static_cast<std::ptrdiff_t>(begin),
                 frame.Indices.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  return out;
}

std::string GifImageData(std::span<const std::uint8_t> indices, int minCodeSize) {
  std::string out;
  PutByte(out, minCodeSize);
  out += PackSubBlocks(EncodeLzw(indices, minCodeSize));
  return out;
}

std::string WriteGif(const TGifWriterImage& image) {
  std::string out = GifHeader(image);
  for (const TGifWriterFrame& frame : image.Frames) {
    if (frame.ControlExtension) out += GifControlExtension(frame);
    out += GifImageDescriptor(frame);
    out += GifImageData(GifIndicesInFileOrder(frame), GifMinCodeSize(frame, image.GlobalColorTable.size()));
  }
  out += GifTrailer;
  return out;
}

}  // namespace quorix
