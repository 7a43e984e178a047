#include "richview/animation/animator.h"

#include <algorithm>

#include "richview/animation/animator_list.h"
#include "richview/animation/gif_animator.h"
#include "richview/document/item_info.h"
#include "richview/document/picture_items.h"
#include "richview/layout/formatted_data.h"

namespace quorix {

TRVAnimator::~TRVAnimator() {
  if (OwnerList) OwnerList->Remove(this);
}

TSize TRVAnimator::GetExportImageSize() const {
  if (!ItemInfo) return TSize{};
  return TSize{ItemInfo->GetImageWidth(nullptr), ItemInfo->GetImageHeight(nullptr)};
}

int TRVAnimator::CalcNextFrameIndex() const {
  const int next = CurrentFrame + 1;
  return next >= GetFrameCount() ? 0 : next;
}

bool TRVAnimator::Placement(int& X, int& Y) const {
  if (!DocData || !ItemInfo) return false;
  const int d = ItemInfo->FirstDrawItemNo;
  if (d < 0 || d >= DocData->DrawItems.Count()) return false;
  TCustomRVFormattedData* root = DocData->GetAbsoluteRootData()->AsFormattedData();
  if (!root) return false;
  int x0 = 0;
  int y0 = 0;
  DocData->GetOrigin(x0, y0);
  const TRVDrawLineInfo* di = DocData->DrawItems[d];
  // The control's pure scroll offsets: its vertical offset less the centring
  // that the origin already holds.
  X = x0 + di->Left - root->GetHOffs();
  Y = y0 + di->Top - (root->GetVOffs() + root->GetRVDataExtraVOffs());
  return true;
}

// Whether a picture whose line starts at window row Y shows in the client area.
bool TRVAnimator::VisibleAt(int Y) const {
  const TCustomRVFormattedData* root = DocData->GetAbsoluteRootData()->AsFormattedData();
  const auto* item = dynamic_cast<const TRVNonTextItemInfo*>(ItemInfo);
  const int height = item ? item->GetHeight() : 0;
  return Y < root->GetHeight() && Y + height > 0;
}

// Draws the current frame on the window canvas for the item placed at (X, Y)
// and has the picture's rectangle presented.
void TRVAnimator::DrawAt(int X, int Y) {
  TCustomRVFormattedData* root = DocData->GetAbsoluteRootData()->AsFormattedData();
  TCanvas* canvas = root->GetWindowCanvas();
  if (!canvas) return;
  const int left = X + ItemInfo->GetBorderWidth();
  const int top = Y + ItemInfo->GetBorderHeight();
  Draw(left, top, *canvas, true);
  root->PresentWindowRect(Bounds(left, top, ItemInfo->GetImageWidth(nullptr), ItemInfo->GetImageHeight(nullptr)));
}

bool TRVAnimator::IsVisible() const {
  int x = 0;
  int y = 0;
  return Placement(x, y) && VisibleAt(y);
}

void TRVAnimator::DrawFrame() {
  int x = 0;
  int y = 0;
  if (Placement(x, y)) DrawAt(x, y);
}

bool TRVAnimator::DrawFrameIfVisible() {
  int x = 0;
  int y = 0;
  if (!Placement(x, y) || !VisibleAt(y)) return false;
  DrawAt(x, y);
  return true;
}

bool TRVAnimator::AdvanceBy(std::int64_t Elapsed) {
  const int startFrame = CurrentFrame;
  const int frames = std::max(GetFrameCount(), 1);
  // The first change ends the time left on the current frame; from there on
  // every frame gets its whole time, and after as many changes as there are
  // frames the animation stands where it stood after the first one: the
  // time those took is its cycle, and whole cycles change nothing.
  std::int64_t cycle = 0;
  int changes = -1;
  while (Elapsed >= TimeLeft) {
    Elapsed -= TimeLeft;
    if (changes >= 0) cycle += TimeLeft;
    ChangeFrame();
    if (TimeLeft <= 0) {
      // A frame without time changes at the next tick, as it would have.
      Elapsed = 0;
      break;
    }
    if (++changes == frames) Elapsed %= cycle;
  }
  TimeLeft -= static_cast<int>(Elapsed);
  return CurrentFrame != startFrame;
}

void RV_MakeNoAnimator(TCustomRVItemInfo*, TCustomRVFormattedData*, std::unique_ptr<TRVItemAnimation>& Animator) {
  Animator.reset();
}

int RVMaxAnimations = 100000;

// The library's chain, GIF then bitmap. Function pointers only: the chain is
// whole before any code runs.
TRVMakeAnimatorProc RV_MakeAnimator = &RV_MakeGifImageAnimator;

}  // namespace quorix
