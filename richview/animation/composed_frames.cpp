/*
 * Keeps one set of composed frames for each picture key, under a byte budget. Find returns the
 * TPicture for a key, creating it and charging its bytes when the key is new. TPicture::Keep
 * copies a composed frame into its empty slot and charges its pixels to the store. Clear detaches
 * every picture, so animators holding one keep its frames, but it takes no more.
 */
#include "richview/animation/composed_frames.h"

#include <tuple>

#include "pictures/gif_image.h"

namespace quorix {

bool TRVComposedFrames::TKey::operator<(const TKey& other) const {
  return std::tie(Width, Height, AreaWidth, AreaHeight, Background, Transparent, Bytes) <
         std::tie(other.Width, other.Height, other.AreaWidth, other.AreaHeight, other.Background, other.Transparent,
                  other.Bytes);
}

bool TRVComposedFrames::TPicture::Wants(int i) const {
  if (!owner_ || i < 0 || i >= static_cast<int>(frames_.size())) return false;
  // A filled slot is never overwritten, so each frame is copied in at most once.
  if (!frames_[static_cast<std::size_t>(i)].GetEmpty()) return false;
  return true;
}

void TRVComposedFrames::TPicture::Keep(int i, const TBitmap& composed) {
  if (!Wants(i) || composed.GetEmpty()) return;
  // Charged at full pixel size: a 32 x 32 frame costs 1024 pixels.
  const std::size_t bytes = static_cast<std::size_t>(composed.GetWidth()) * composed.GetHeight() * sizeof(TPixel);
  if (!owner_->Fits(bytes)) return;
  TBitmap& kept = frames_[static_cast<std::size_t>(i)];
  kept.SetSize(composed.GetWidth(), composed.GetHeight());
  for (int y = 0; y < composed.GetHeight(); ++y)
    std::copy(composed.Scanline(y), composed.Scanline(y) + composed.GetWidth(), kept.Scanline(y));
  owner_->bytes_ += bytes;
}

std::shared_ptr<TRVComposedFrames::TPicture> TRVComposedFrames::Find(const TGIFImage& Gif, int Frames, int Width,
                                                                     int Height, TColor Background, int AreaWidth,
                                                                     int AreaHeight) {
  const std::string_view source = Gif.SourceBytes();
  if (source.empty() || Frames <= 0 || AreaWidth <= 0 || AreaHeight <= 0) return nullptr;
  TKey key{std::string(source), Gif.GetTransparent(), Width, Height, AreaWidth, AreaHeight, Background};
  // Animators of the same picture, size and colour get the same TPicture and so see each other's
  // frames.
  if (auto found = pictures_.find(key); found != pictures_.end()) return found->second;
  // Charged once, on creation: the bytes kept in the key, the picture object and one empty bitmap
  // slot per frame.
  const std::size_t bytes = source.size() + sizeof(TPicture) + Frames * sizeof(TBitmap);
  if (!Fits(bytes)) return nullptr;
  auto picture = std::make_shared<TPicture>();
  picture->owner_ = this;
  picture->frames_.resize(static_cast<std::size_t>(Frames));
  bytes_ += bytes;
  pictures_.emplace(std::move(key), picture);
  return picture;
}

void TRVComposedFrames::Clear() {
  // With owner_ null, Wants is false, so pictures still held keep their frames but take no new
  // ones.
  for (auto& [key, picture] : pictures_) picture->owner_ = nullptr;
  pictures_.clear();
  bytes_ = 0;
}

}  // namespace quorix
