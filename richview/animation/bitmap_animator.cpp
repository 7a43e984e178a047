/*
 * Plays an item's bitmap as a grid of image-sized tiles. Frame count, tile and timing are read
 * from the item at each call through Source and IntervalMs, so a changed image or interval counts
 * from the next call on. RV_MakeBitmapAnimator decides whether an item gets such an animator at
 * all.
 */
#include "richview/animation/bitmap_animator.h"

#include "platform/graphics.h"
#include "richview/animation/animator_maker.h"
#include "richview/document/picture_items.h"
#include "richview/layout/formatted_data.h"

namespace quorix {

namespace {

const TRVGraphicItemInfo* PictureItem(const TCustomRVItemInfo* Item) {
  return dynamic_cast<const TRVGraphicItemInfo*>(Item);
}

}  // namespace

// Only whole tiles count: a 128 x 64 bitmap for a 32 x 32 image gives 4 x 2 = 8 frames, and a
// leftover strip narrower than a tile is no frame.
int RV_BitmapFrameCount(const TCustomRVItemInfo& Item, const TBitmap& Bitmap) {
  const int w = Item.GetImageWidth(nullptr);
  const int h = Item.GetImageHeight(nullptr);
  if (w <= 0 || h <= 0) return 0;
  return (Bitmap.GetWidth() / w) * (Bitmap.GetHeight() / h);
}

TBitmap* TRVBitmapAnimator::Source() const {
  const TRVGraphicItemInfo* item = PictureItem(ItemInfo);
  if (!item) return nullptr;
  if (auto* copy = dynamic_cast<TBitmap*>(item->ImageCopy.get())) return copy;
  return dynamic_cast<TBitmap*>(item->Image.get());
}

int TRVBitmapAnimator::IntervalMs() const {
  const TRVGraphicItemInfo* item = PictureItem(ItemInfo);
  // Interval counts tens of milliseconds, so 5 gives a 50 ms frame; an item that is no picture
  // item gives 0.
  return item ? item->Interval * 10 : 0;
}

int TRVBitmapAnimator::GetFrameCount() const {
  const TBitmap* bitmap = Source();
  return bitmap && ItemInfo ? RV_BitmapFrameCount(*ItemInfo, *bitmap) : 0;
}

void TRVBitmapAnimator::Reset() {
  CurrentFrame = 0;
  TimeLeft = IntervalMs();
}

void TRVBitmapAnimator::ChangeFrame() {
  CurrentFrame = CalcNextFrameIndex();
  TimeLeft = IntervalMs();
}

void TRVBitmapAnimator::Draw(int X, int Y, TCanvas& Canvas, bool) {
  TBitmap* bitmap = Source();
  if (!bitmap || !ItemInfo) return;
  const int w = ItemInfo->GetImageWidth(nullptr);
  const int h = ItemInfo->GetImageHeight(nullptr);
  if (w <= 0 || h <= 0) return;
  const int columns = bitmap->GetWidth() / w;
  if (columns <= 0) return;
  // With 4 columns, frame 5 is column 1, row 1: the tile at (32, 32) for a 32 x 32 image.
  const int column = CurrentFrame % columns;
  const int row = CurrentFrame / columns;
  Canvas.CopyRect(Bounds(X, Y, w, h), bitmap->Canvas(), Bounds(column * w, row * h, w, h));
}

void TRVBitmapAnimator::DrawForExport(TCanvas& Canvas) {
  // Export always shows the first tile; the frame on show is put back afterwards.
  const int current = CurrentFrame;
  CurrentFrame = 0;
  Draw(0, 0, Canvas, false);
  CurrentFrame = current;
}

void RV_MakeBitmapAnimator(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                           std::unique_ptr<TRVItemAnimation>& Animator) {
  const TRVGraphicItemInfo* item = PictureItem(Item);
  const auto* bitmap = item ? dynamic_cast<const TBitmap*>(item->Image.get()) : nullptr;
  // The maker looks at Image, not the palette copy, and wants at least two tiles.
  if (!bitmap || item->Interval <= 0 || RV_BitmapFrameCount(*Item, *bitmap) <= 1) {
    RV_MakeNoAnimator(Item, RVData, Animator);
    return;
  }
  RV_TakeAnimator<TRVBitmapAnimator>(Item, RVData, Animator);
}

}  // namespace quorix
