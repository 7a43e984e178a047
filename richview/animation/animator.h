#pragma once
// TRVAnimator, the base of the objects that play a multi-frame picture of a
// picture item: the frame on show, the time until the next one, and drawing
// the current frame at the item's place. A picture item owns its animator;
// the control's animator list refers to it. Animator kinds plug in through
// the RV_MakeAnimator hook.

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "richview/document/item_animation.h"

namespace quorix {

class TCanvas;
class TCustomRVItemInfo;
class TCustomRVFormattedData;
class TRVAnimatorList;

class TRVAnimator : public TRVItemAnimation {
 public:
  TRVAnimator(TCustomRVFormattedData* DocData, TCustomRVItemInfo* ItemInfo) : ItemInfo(ItemInfo), DocData(DocData) {}
  // Leaves the list that holds it.
  ~TRVAnimator() override;

  virtual int GetFrameCount() const = 0;
  // Drops whatever the animator keeps of the background behind its picture.
  virtual void ResetBackground() {}
  // Frame 0, with its TimeLeft.
  virtual void Reset() = 0;
  // The next frame, with its TimeLeft.
  virtual void ChangeFrame() = 0;
  // The size and a still image of the picture, for export.
  virtual TSize GetExportImageSize() const;
  virtual void DrawForExport(TCanvas& Canvas) = 0;
  virtual bool ExportIgnoresScale() const { return false; }

  void Update(TCustomRVFormattedData* NewDocData, TCustomRVItemInfo* NewItemInfo) final {
    if (NewDocData) DocData = NewDocData;
    ItemInfo = NewItemInfo;
  }
  // The frame after the current one, 0 after the last.
  int CalcNextFrameIndex() const;
  // Whether the item's line is inside the control's client area now.
  bool IsVisible() const;
  // Draws the current frame straight onto the control's canvas at the item's
  // place (between paints, from the timer).
  void DrawFrame();
  // IsVisible, then DrawFrame when it is, with the item placed once; returns
  // whether it was visible.
  bool DrawFrameIfVisible();
  // Moves on by Elapsed milliseconds that passed unseen: to the frame that
  // time gives and the time left on it, the overshoot of each frame carried
  // into the next. Nothing is drawn. Whole cycles of the animation are
  // skipped at once, so a long time costs no more than one cycle. Returns
  // whether it stands on another frame now.
  bool AdvanceBy(std::int64_t Elapsed);

  TRVAnimatorList* OwnerList = nullptr;
  int CurrentFrame = 0;
  TCustomRVItemInfo* ItemInfo = nullptr;
  int TimeLeft = 0;  // milliseconds
  TCustomRVFormattedData* DocData = nullptr;

 private:
  // The item's drawing item and the control's document, when the item is laid out.
  bool Placement(int& X, int& Y) const;
  bool VisibleAt(int Y) const;
  void DrawAt(int X, int Y);
};

// The last link of the chain: no kind handles the item, so it has no animator.
void RV_MakeNoAnimator(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                       std::unique_ptr<TRVItemAnimation>& Animator);

// The most animators one control's list accepts.
extern int RVMaxAnimations;

}  // namespace quorix
