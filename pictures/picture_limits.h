#pragma once
// The largest picture we load. A smiley is a few dozen pixels on a side and
// its file at most 500000 bytes, yet a GIF or JPEG header may declare up to
// 65535 pixels on a side: a header that asks for more than anything such a
// set can show is damage, and loading fails on it as on a header that cannot
// be read, before anything is allocated for the declared size.

#include <cstdint>

namespace quorix {

constexpr int kPictureMaxSide = 16384;
constexpr std::int64_t kPictureMaxPixels = std::int64_t{1} << 26;

// Raises EInvalidGraphic, with a message that names the declared size, when width or height is above kPictureMaxSide or their
// product above kPictureMaxPixels.
void CheckDeclaredPictureSize(std::int64_t width, std::int64_t height);

// The most pixels the pictures of one set may decode to together: each
// frame's rectangle counts (a JPEG is one frame), whatever its data holds.
// The largest real set, 999 smilies of up to 80 x 56 pixels with up to 32
// frames each, decodes to at most 143 million; a few files of highly
// compressible data can declare many times that and cost seconds of decoding
// on every read and every animation tick.
constexpr std::int64_t kSetMaxDecodedPixels = std::int64_t{1} << 29;

// The same bound for the pictures of one document of our own format: 2 GB
// of 32-bit pixels held at once is already more than a document shows.
constexpr std::int64_t kDocumentMaxDecodedPixels = kSetMaxDecodedPixels;

// What is left of such a bound while a set's pictures load one after
// another. Pictures take their frames' pixels from it before decoding them.
class TDecodedPixelBudget {
 public:
  explicit TDecodedPixelBudget(std::int64_t pixels = kSetMaxDecodedPixels) : total_(pixels), left_(pixels) {}

  std::int64_t Left() const { return left_; }
  // Takes pixels from what is left, or raises EInvalidGraphic (taking
  // nothing) when fewer are left, with a message that names the bound.
  void Take(std::int64_t pixels);
  // Gives back what a picture took when it does not load after all.
  void GiveBackTo(std::int64_t left) { left_ = left; }
  std::int64_t Total() const { return total_; }
  // How many times Take found too few pixels left: a reader that goes on
  // past a picture refused so tells it from one that is damaged.
  int Refusals() const { return refusals_; }

 private:
  std::int64_t total_;
  std::int64_t left_;
  int refusals_ = 0;
};

}  // namespace quorix
