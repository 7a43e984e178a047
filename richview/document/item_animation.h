#pragma once
// TRVItemAnimation, what a picture item asks of the object that plays its
// frames: draw the current frame at the item's place, and follow the item
// when another item takes the animation over. The animators implement it;
// the item owns its animation through this interface and never sees how the
// frames are kept or timed. Also the hook that gives an item its animation.

#include <memory>

#include "platform/export.h"

namespace quorix {

class TCanvas;
class TCustomRVItemInfo;
class TCustomRVFormattedData;

/// What plays an animated picture item's frames where the item is laid out: made by RV_MakeAnimator for the items
/// that animate, owned by the control's animator list.
class QUORIX_RICHVIEW_EXPORT TRVItemAnimation {
 public:
  TRVItemAnimation() = default;
  TRVItemAnimation(const TRVItemAnimation&) = delete;
  TRVItemAnimation& operator=(const TRVItemAnimation&) = delete;
  virtual ~TRVItemAnimation() = default;

  /// Draws the current frame with its top-left corner at (X, Y); Animation is
  /// true from the timer, false from painting.
  virtual void Draw(int X, int Y, TCanvas& Canvas, bool Animation) = 0;
  /// Re-binds the animation to its item and document: a missing DocData keeps
  /// the old one.
  virtual void Update(TCustomRVFormattedData* NewDocData, TCustomRVItemInfo* NewItemInfo) = 0;
};

/// Creates, refreshes or removes the animation of a picture item laid out in
/// RVData. Animator kinds install themselves in front and pass on the items
/// they do not handle.
using TRVMakeAnimatorProc = void (*)(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                                     std::unique_ptr<TRVItemAnimation>& Animator);

/// The chain, starting with the animator kinds the library has.
extern QUORIX_RICHVIEW_EXPORT TRVMakeAnimatorProc RV_MakeAnimator;

}  // namespace quorix
