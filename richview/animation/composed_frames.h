#pragma once
// TRVComposedFrames, the frames of a control's animated pictures as they
// look composed, kept once for all the animators that play the same picture
// at the same size over the same colour: a page of smilies shows the same
// few animations many times over. An animator that has composed a frame on
// the screen leaves a copy here; one whose frame is here draws it with one
// copy, without composing, when its picture comes into view and at every
// tick after. What lies behind a picture that is a background picture
// differs from place to place, so such pictures keep their own.
//
// The pictures are told apart by their bytes (each smiley of a set is read
// from bytes of its own), and the whole store is bounded: past
// kRVComposedFramesBudget bytes it takes nothing more and the animators
// compose as before.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/types.h"

namespace quorix {

class TGIFImage;

// What one control's store may hold: frames and the picture bytes that tell
// pictures apart.
constexpr std::size_t kRVComposedFramesBudget = std::size_t{4} << 20;

class TRVComposedFrames {
 public:
  // One picture's frames at one size over one colour, each as the part of
  // the image its composition covers (an empty bitmap: not kept).
  class TPicture {
   public:
    const TBitmap* Frame(int i) const {
      return i >= 0 && i < static_cast<int>(frames_.size()) && !frames_[static_cast<std::size_t>(i)].GetEmpty()
                 ? &frames_[static_cast<std::size_t>(i)]
                 : nullptr;
    }
    // Whether frame i would be taken: not kept yet, and the store has room.
    bool Wants(int i) const;
    // Keeps a copy of frame i's composition, when Wants(i).
    void Keep(int i, const TBitmap& composed);

   private:
    friend class TRVComposedFrames;
    TRVComposedFrames* owner_ = nullptr;  // null once the store is cleared
    std::vector<TBitmap> frames_;
  };

  TRVComposedFrames() = default;
  TRVComposedFrames(const TRVComposedFrames&) = delete;
  TRVComposedFrames& operator=(const TRVComposedFrames&) = delete;
  ~TRVComposedFrames() { Clear(); }

  // The frames of Gif (of Frames frames) composed at Width x Height over
  // Background, into an area of AreaWidth x AreaHeight; null for a picture
  // that was not read from bytes, or when the store is full.
  std::shared_ptr<TPicture> Find(const TGIFImage& Gif, int Frames, int Width, int Height, TColor Background,
                                 int AreaWidth, int AreaHeight);
  // Forgets everything; the animators that hold a picture keep what it
  // holds, and it takes nothing more.
  void Clear();
  std::size_t Bytes() const { return bytes_; }
  // For tests: another bound than kRVComposedFramesBudget.
  void SetBudget(std::size_t Budget) { budget_ = Budget; }

 private:
  struct TKey {
    std::string Bytes;  // the picture's file
    bool Transparent;
    int Width, Height, AreaWidth, AreaHeight;
    TColor Background;
    bool operator<(const TKey& other) const;
  };
  bool Fits(std::size_t bytes) const { return bytes_ + bytes <= budget_; }

  std::map<TKey, std::shared_ptr<TPicture>> pictures_;
  std::size_t bytes_ = 0;
  std::size_t budget_ = kRVComposedFramesBudget;
};

}  // namespace quorix
