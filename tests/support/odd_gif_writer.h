#pragma once
// A writer of odd GIFs, for the tests of what reads them, the fuzzers' seeds
// and the decoding benchmark: the product's GIF writer with the variants a
// reader has to survive (junk before the signature, a file cut short, no
// trailer, code bytes given by hand, sub-blocks of other sizes, a full code
// table without a clear code, ...). Built from the product writer's pieces,
// so a file without variants is byte for byte what the product writes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pictures/gif_writer.h"

namespace quorix::test {

struct TOddGifFrame : TGifWriterFrame {
  TOddGifFrame() = default;
  // A plain frame is an odd one without variants.
  TOddGifFrame(const TGifWriterFrame& frame) : TGifWriterFrame(frame) {}

  // Further extension blocks before the image: label and body.
  std::vector<std::pair<std::uint8_t, std::string>> Extensions;
  bool EmptyImageData = false;         // the minimum code size and no data sub-blocks
  std::optional<std::string> LzwData;  // these code bytes instead of encoding Indices
  int MinCodeSize = 0;                 // 0: from the colour table and the largest index
  std::string RawBytesBefore;          // written as they are before the frame
};

struct TOddGifImage : TGifWriterScreen {
  TOddGifImage() = default;
  // A plain image is an odd one without variants.
  TOddGifImage(const TGifWriterImage& image)
      : TGifWriterScreen(image), Frames(image.Frames.begin(), image.Frames.end()) {}

  std::vector<TOddGifFrame> Frames;

  std::string Version = "89a";
  std::string JunkBeforeSignature;
  std::string RawBytesBeforeTrailer;
  bool WriteTrailer = true;
  int TrailingEmptyFrames = 0;  // image descriptors with no data after the frames
  std::size_t CutAfter = std::string::npos;  // keep only the first CutAfter bytes
  int SubBlockSize = 255;                    // 1..255
  bool ClearCodeWhenFull = true;  // false: the table stays full without a clear code
};

// The whole file, raising as the product's WriteGif does.
std::string WriteGif(const TOddGifImage& image);

// The LZW code bytes as EncodeLzw writes them until the code table is full;
// from then on no clear code comes, and the table stays as it is with codes
// of twelve bits, as a reader must follow.
std::string EncodeLzwWithoutClearWhenFull(std::span<const std::uint8_t> indices, int minCodeSize);

// Splits data into sub-blocks of at most blockSize (1..255) bytes, with the
// terminator.
std::string PackSubBlocksOf(std::string_view data, int blockSize);

}  // namespace quorix::test
