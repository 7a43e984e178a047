#pragma once
// Reading the GIF87a / GIF89a file format into a TGIFImage.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pictures/gif_image.h"

namespace quorix {

class TGIFReader {
 public:
  // Reads the GIF at the start of bytes into image (which must be empty).
  // Returns the number of bytes consumed. Raises EInvalidGraphic for the
  // conditions TGIFImage::LoadFromStream lists; image may then hold a part.
  // With a budget, each frame's pixels are taken from it before the frame
  // is decoded (TDecodedPixelBudget::Take raises when they are not there).
  // With a keeper, which keeps bytes alive and unchanged, a frame that keeps
  // its LZW data keeps its slice of bytes and holds keeper, instead of a copy.
  static std::size_t Read(std::string_view bytes, TGIFImage& image, TDecodedPixelBudget* budget = nullptr,
                          const std::shared_ptr<const void>& keeper = nullptr);

  // The indices a frame's data stores, exactly as the load found them:
  // data.StoredCount of them, in display order. `work` takes the LZW output
  // and `rows` the reordered rows of an interlaced frame; the result lies in
  // one of them (or in data itself when it keeps its indices decoded).
  static std::span<const std::uint8_t> DecodeStoredIndices(const TGIFFrameData& data, std::vector<std::uint8_t>& work,
                                                           std::vector<std::uint8_t>& rows);

 private:
  TGIFReader(std::string_view bytes, TGIFImage& image, TDecodedPixelBudget* budget,
             const std::shared_ptr<const void>& keeper);

  void read_signature();
  void read_logical_screen();
  void read_frames();
  // A frame as it is read: its data's spans into the records, which are
  // made only when every frame is read, wait as offsets into the buffers
  // below.
  struct TPendingFrame {
    TGIFFrameData Data;  // Bytes set when they are a slice of the loaded bytes
    bool OwnBytes = false;  // Bytes lie in bytes_ at BytesAt instead
    std::size_t BytesAt = 0;
    std::size_t BytesSize = 0;
    std::size_t FirstExtension = 0;  // in extensions_
    std::size_t ExtensionCount = 0;
    std::size_t ControlExtension = SIZE_MAX;  // among the frame's own; SIZE_MAX: none
  };
  struct TPendingExtension {
    std::uint8_t Label;
    std::size_t At;  // the payload, in bytes_
    std::size_t Size;
  };
  void read_frame(TGIFFrame& frame, TPendingFrame& pending);
  void read_extension(TPendingFrame& pending);
  void read_image_descriptor(TGIFFrame& frame, TPendingFrame& pending);
  void read_image_data(TGIFFrame& frame, TPendingFrame& pending);
  // Puts the frames read into the picture, their data in one TGIFFrameRecords.
  void keep_frames();
  void read_color_table(int flags, TGIFColorTable& table);
  void skip_zero_bytes();

  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

  const std::uint8_t* begin_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  TGIFImage& image_;
  std::size_t pixelBudget_;
  TDecodedPixelBudget* setBudget_;  // null: none beyond the picture's own bounds
  const std::shared_ptr<const void>& keeper_;  // of the bytes; null: they are only lent
  // The LZW decoder's output for one frame at a time, and the rows of an
  // interlaced one in display order; each frame then keeps its LZW data (or,
  // when that is not smaller, an exact copy of what was decoded).
  std::vector<std::uint8_t> decoded_;
  std::vector<std::uint8_t> rows_;
  // The frames read so far, with their data, and the bytes they keep that
  // are no slice of the loaded bytes; keep_frames moves them into the picture.
  std::vector<TGIFFrame> frames_;
  std::vector<TPendingFrame> pending_;
  std::vector<TPendingExtension> extensions_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace quorix
