#pragma once
// Writing GIF89a files from frames of colour indices: the sample smilies are
// drawn with it, and import-theme writes the still pictures of a theme with it.
// A file is written in pieces, in the order they stand in it; WriteGif puts
// them one after another.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/gif_image.h"

namespace quorix {

struct TGifWriterFrame {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // Width x Height colour indices, rows top to bottom. Fewer indices write a
  // frame whose data ends early (an end code after what is given).
  std::vector<std::uint8_t> Indices;
  TGIFColorTable LocalColorTable;  // empty: no local table
  bool Interlaced = false;

  // A graphic control extension before the image.
  bool ControlExtension = false;
  int Disposal = dmNone;  // 0..7, as written in the extension's three bits
  int Delay = 0;          // hundredths of a second
  bool Transparent = false;
  int TransparentIndex = 0;
};

// The logical screen, and what stands before the first frame.
struct TGifWriterScreen {
  int Width = 0;
  int Height = 0;
  TGIFColorTable GlobalColorTable;  // empty: no global table
  int BackgroundIndex = 0;
  // The colour resolution the logical screen declares, in bits per primary
  // (1..8); readers take no notice of it, but it is part of the file's bytes.
  int ColorResolution = 8;
  int LoopCount = -1;  // >= 0: a NETSCAPE2.0 loop extension (0 = for ever)
};

struct TGifWriterImage : TGifWriterScreen {
  std::vector<TGifWriterFrame> Frames;
};

// The whole file. A size, position, delay or loop count outside 0..65535,
// which the format cannot hold, raises std::out_of_range.
std::string WriteGif(const TGifWriterImage& image);

// ---- The pieces of a file, each raising as WriteGif does.

// The signature "GIF89a", the logical screen with its global table, and the
// loop extension when asked for.
std::string GifHeader(const TGifWriterScreen& screen);
// The graphic control extension of the frame.
std::string GifControlExtension(const TGifWriterFrame& frame);
// The image descriptor with the local table, up to the image data.
std::string GifImageDescriptor(const TGifWriterFrame& frame);
// The frame's minimum code size: from the colour table it uses (its own, or
// the global one of globalColors entries) and its largest index.
int GifMinCodeSize(const TGifWriterFrame& frame, std::size_t globalColors);
// The frame's indices in the order the file holds them: rows as they are, or
// in the four passes of an interlaced frame.
std::vector<std::uint8_t> GifIndicesInFileOrder(const TGifWriterFrame& frame);
// The image data: the minimum code size, then the indices' code bytes in
// sub-blocks.
std::string GifImageData(std::span<const std::uint8_t> indices, int minCodeSize);
constexpr char GifTrailer = 0x3B;

// The LZW code bytes of the indices (not yet split into sub-blocks), starting
// with a clear code and ending with the end code; a clear code comes again
// whenever the table is full. minCodeSize 2..8.
std::string EncodeLzw(std::span<const std::uint8_t> indices, int minCodeSize);

// Splits data into sub-blocks of at most 255 bytes, with the terminator.
std::string PackSubBlocks(std::string_view data);

// Packs codes of given widths least significant bit first, as GIF does.
class TGifCodePacker {
 public:
  void Put(unsigned code, int bits);
  // The bytes so far, the last one padded with zero bits.
  std::string Bytes() const;

 private:
  std::string bytes_;
  std::uint32_t acc_ = 0;
  int bits_ = 0;
};

}  // namespace quorix
