/*
 * Builds deliberately irregular GIF files for tests. WriteGif assembles the header, per-frame
 * extensions, image data and trailer, inserting the requested variants: junk, a changed version,
 * raw bytes, extra extension blocks, empty trailing frames and a cut. FrameImage writes a frame's
 * image part, which holds either nothing, hand-given code bytes or LZW output. Both LZW encoders
 * are packed by PackSubBlocksOf using the image's SubBlockSize.
 */
#include "tests/support/odd_gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace quorix::test {

namespace {

constexpr unsigned kLzwTableSize = 4096;
constexpr int kLzwMaxCodeBits = 12;

std::string FrameImage(const TOddGifFrame& frame, const TOddGifImage& image) {
  std::string out = GifImageDescriptor(frame);
  // A MinCodeSize of 0 means the size is computed from the frame and the global colour table's
  // size.
  const int minCodeSize =
      frame.MinCodeSize != 0 ? frame.MinCodeSize : GifMinCodeSize(frame, image.GlobalColorTable.size());
  out += static_cast<char>(minCodeSize & 0xFF);
  // The image part is the descriptor, the code size byte and a lone zero terminator, with no data
  // sub-blocks.
  if (frame.EmptyImageData) return out + '\0';
  std::string codes;
  if (frame.LzwData) {
    codes = *frame.LzwData;
  } else {
    const std::vector<std::uint8_t> indices = GifIndicesInFileOrder(frame);
    codes = image.ClearCodeWhenFull ? EncodeLzw(indices, minCodeSize)
                                    : EncodeLzwWithoutClearWhenFull(indices, minCodeSize);
  }
  return out + PackSubBlocksOf(codes, image.SubBlockSize);
}

}  // namespace

std::string WriteGif(const TOddGifImage& image) {
  std::string header = GifHeader(image);
  // Overwrites the three version bytes after the signature; a shorter Version shrinks the header,
  // so "8" leaves one version byte.
  header.replace(3, 3, image.Version.substr(0, 3));
  std::string out = image.JunkBeforeSignature + header;
  for (const TOddGifFrame& frame : image.Frames) {
    out += frame.RawBytesBefore;
    if (frame.ControlExtension) out += GifControlExtension(frame);
    for (const auto& [label, body] : frame.Extensions) {
      out += '\x21';
      out += static_cast<char>(label);
      out += PackSubBlocksOf(body, image.SubBlockSize);
    }
    out += FrameImage(frame, image);
  }
  for (int i = 0; i < image.TrailingEmptyFrames; ++i) {
    TOddGifFrame empty;
    // Keeps an empty frame at least 1x1 even when the screen is 0 wide or high.
    empty.Width = std::max(image.Width, 1);
    empty.Height = std::max(image.Height, 1);
    empty.EmptyImageData = true;
    out += FrameImage(empty, image);
  }
  out += image.RawBytesBeforeTrailer;
  if (image.WriteTrailer) out += GifTrailer;
  // The default npos is never below the size, so nothing is cut; CutAfter 120 keeps bytes 0..119.
  if (image.CutAfter < out.size()) out.resize(image.CutAfter);
  return out;
}

std::string EncodeLzwWithoutClearWhenFull(std::span<const std::uint8_t> indices, int minCodeSize) {
  minCodeSize = std::clamp(minCodeSize, 2, 8);
  // With minCodeSize 2: clear is 4, end is 5, the first free code is 6, and codes start 3 bits
  // wide.
  const unsigned clearCode = 1u << minCodeSize;
  const unsigned rootMask = clearCode - 1;
  std::unordered_map<std::uint32_t, unsigned> strings;  // (prefix code << 8 | index) -> code
  unsigned nextCode = clearCode + 2;
  int width = minCodeSize + 1;
  TGifCodePacker packer;
  const auto emit = [&](unsigned code) { packer.Put(code, width); };
  // The reader adds an entry after every code but the first; so does this,
  // until the table is full, and widens the codes as the reader will.
  const auto grow = [&] {
    // From 4096 on the table stays full and the width stays at 12 bits.
    if (nextCode >= kLzwTableSize) return;
    ++nextCode;
    // Tracing minCodeSize 2: nextCode goes 7, 8, then 9 > 8 widens the codes to 4 bits.
    if (nextCode > (1u << width) && width < kLzwMaxCodeBits) ++width;
  };

  emit(clearCode);
  if (indices.empty()) {
    emit(clearCode + 1);
    return packer.Bytes();
  }
  // Masking wraps an index past the roots, e.g. 5 becomes 1 when minCodeSize is 2.
  unsigned prefix = indices[0] & rootMask;
  bool emitted = false;
  for (std::uint8_t value : indices.subspan(1)) {
    const unsigned index = value & rootMask;
    const std::uint32_t key = prefix << 8 | index;
    if (const auto known = strings.find(key); known != strings.end()) {
      prefix = known->second;
      continue;
    }
    emit(prefix);
    emitted = true;
    if (nextCode < kLzwTableSize) strings.emplace(key, nextCode);
    grow();
    prefix = index;
  }
  emit(prefix);
  // The last code adds an entry only if it is not the first code, just as the reader counts.
  if (emitted) grow();
  emit(clearCode + 1);
  return packer.Bytes();
}

std::string PackSubBlocksOf(std::string_view data, int blockSize) {
  // For example, 600 bytes at size 255 give blocks of 255, 255 and 90 plus the zero terminator;
  // empty data gives only the terminator.
  const std::size_t size = static_cast<std::size_t>(std::clamp(blockSize, 1, 255));
  std::string out;
  while (!data.empty()) {
    const std::size_t n = std::min(data.size(), size);
    out += static_cast<char>(n);
    out += data.substr(0, n);
    data.remove_prefix(n);
  }
  return out + '\0';
}

}  // namespace quorix::test
