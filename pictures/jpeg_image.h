#pragma once
// The JPEG picture, on libjpeg: keeps the file's compressed bytes (shared
// between copies, and a slice of the bytes it was read from when those have a
// keeper), reads the header when loading and decodes the whole image into a
// bitmap on the first draw, which it keeps.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/streams.h"

namespace quorix {

class TDecodedPixelBudget;

/// Bounds on decoding, so that a header declaring a large size cannot make us
/// allocate gigabytes. A picture that declares more than the bounds of
/// pictures/picture_limits.h does not load. One whose bitmap would exceed
/// kJPEGMaxDecodedPixels (64 MiB of pixels, 4096 x 4096) is decoded at 1/2,
/// 1/4 or 1/8 of its size, whichever fits first, and stretched as usual.
/// libjpeg's own working memory is capped at kJPEGMaxWorkingMemory.
constexpr std::size_t kJPEGMaxDecodedPixels = std::size_t{1} << 24;
/// The most working memory libjpeg may use for one picture, in bytes (256 MiB).
constexpr std::size_t kJPEGMaxWorkingMemory = std::size_t{256} << 20;

/// A JPEG picture: the file's compressed bytes, decoded (with libjpeg-turbo) into a bitmap on first draw. Copies
/// share the compressed bytes.
class QUORIX_RICHVIEW_EXPORT TJPEGImage : public TGraphic {
 public:
  TJPEGImage() = default;
  TJPEGImage(const TJPEGImage&) = delete;
  TJPEGImage& operator=(const TJPEGImage&) = delete;
  ~TJPEGImage() override;

  /// The width in pixels, from the header (0 when empty).
  int GetWidth() const override { return width_; }
  /// The height in pixels, from the header (0 when empty).
  int GetHeight() const override { return height_; }
  /// Decodes on the first call, then stretches the bitmap into rect.
  void Draw(TCanvas& canvas, const TRect& rect) override;
  /// Shares the source's compressed bytes and copies its bitmap, if it has one.
  void Assign(const TGraphic* source) override;
  /// Takes the rest of the stream as the JPEG file and reads its header; a
  /// header that cannot be read, or that declares a size beyond the bounds of
  /// pictures/picture_limits.h, raises EInvalidGraphic, leaving the picture
  /// empty and the stream where it was. No bytes at all give an empty picture.
  void LoadFromStream(TStream& stream) override;
  /// The same, taking the picture's pixels (width x height) from budget: a
  /// picture the budget cannot pay for raises EInvalidGraphic as any other
  /// that cannot be read.
  void LoadFromStream(TStream& stream, TDecodedPixelBudget& budget);
  /// The same from bytes that keeper keeps alive and unchanged for as long as
  /// it lives: the picture keeps them as they are, holding keeper, instead of
  /// a copy. A null keeper lends the bytes for the load only.
  void LoadFromBytes(std::string_view bytes, std::shared_ptr<const void> keeper, TDecodedPixelBudget& budget);
  std::unique_ptr<TGraphic> CreateEmpty() const override { return std::make_unique<TJPEGImage>(); }
  const char* ClassName() const override { return "TJPEGImage"; }

  /// Whether the picture has one grey channel.
  bool GetGrayscale() const { return grayscale_; }
  /// Whether the file is progressive.
  bool GetProgressive() const { return progressive_; }
  /// The file's compressed bytes, kept alive with the picture and shared with
  /// its copies; empty for an empty picture.
  std::string_view SourceBytes() const { return sourceBytes_; }

  /// Decodes now if not yet done; false when there is no bitmap afterwards
  /// (empty picture, damaged data, or beyond the bounds above).
  bool Decode();
  /// Whether the picture is decoded.
  bool HasBitmap() const { return bitmap_ != nullptr; }
  /// The decoded pixels, or nullptr before decoding; the picture owns them.
  const TBitmap* Bitmap() const { return bitmap_.get(); }
  /// Drops the decoded pixels (the next draw decodes again).
  void FreeBitmap() { bitmap_.reset(); }
  /// Makes the picture empty.
  void Clear();

 private:
  void Load(TStream& stream, TDecodedPixelBudget* budget);
  /// Reads the header of bytes and keeps them (see LoadFromBytes); raises as
  /// LoadFromStream does, leaving the picture empty.
  void Load(std::string_view bytes, std::shared_ptr<const void> keeper, TDecodedPixelBudget* budget);

  std::string_view sourceBytes_;
  std::shared_ptr<const void> sourceKeeper_;  ///< keeps sourceBytes_ alive
  int width_ = 0;
  int height_ = 0;
  bool grayscale_ = false;
  bool progressive_ = false;
  bool decodeFailed_ = false;  ///< not tried again on every draw
  std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace quorix
