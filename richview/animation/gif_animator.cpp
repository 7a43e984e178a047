#include "richview/animation/gif_animator.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "pictures/gif_image.h"
#include "platform/graphics.h"
#include "richview/animation/animator_list.h"
#include "richview/animation/animator_maker.h"
#include "richview/animation/bitmap_animator.h"
#include "richview/layout/background.h"
#include "richview/document/picture_items.h"
#include "richview/layout/draw_lines.h"
#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

TGIFImage* GifOf(const TCustomRVItemInfo* Item) {
  const auto* item = dynamic_cast<const TRVGraphicItemInfo*>(Item);
  return item ? dynamic_cast<TGIFImage*>(item->Image.get()) : nullptr;
}

}  // namespace

int RV_GifFrameCount(const TGIFImage& Gif) {
  int count = Gif.GetCount();
  while (count > 1 && Gif.GetFrame(count - 1).GetEmpty()) --count;
  return count;
}

TRVGifImageAnimator::~TRVGifImageAnimator() { DropComposition(); }

// Asked several times for every frame of every picture: the casts are made
// again only when the item, or the picture it holds, is another one. The
// item was seen to be a picture item when it was stored, so it is one still;
// a picture made where an old one was freed is looked at by its type too.
TGIFImage* TRVGifImageAnimator::Gif() const {
  if (ItemInfo && ItemInfo == gifItem_) {
    const TGraphic* graphic = static_cast<const TRVGraphicItemInfo*>(ItemInfo)->Image.get();
    if (graphic == gifGraphic_ && (!graphic || typeid(*graphic) == typeid(TGIFImage))) return gif_;
  }
  const auto* item = dynamic_cast<const TRVGraphicItemInfo*>(ItemInfo);
  gifItem_ = item ? ItemInfo : nullptr;
  gifGraphic_ = item ? item->Image.get() : nullptr;
  gif_ = item ? dynamic_cast<TGIFImage*>(item->Image.get()) : nullptr;
  return gif_;
}

int TRVGifImageAnimator::GetFrameCount() const {
  if (timesOf_) return static_cast<int>(frameTimes_.size());
  const TGIFImage* gif = Gif();
  return gif ? RV_GifFrameCount(*gif) : 0;
}

const std::vector<int>& TRVGifImageAnimator::FrameTimes(const TGIFImage& gif) {
  if (timesOf_ == &gif) return frameTimes_;
  const int count = RV_GifFrameCount(gif);
  frameTimes_.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    // A frame without a control extension lasts 10 ms. A delay of 0 counts
    // as 10 hundredths: the common reading of "no delay given" by players,
    // which keeps such GIFs from spinning.
    int time = 10;
    if (const TGIFGraphicControlExtension* control = gif.GetFrame(i).ControlExtension()) {
      time = control->GetDelay() != 0 ? std::clamp(control->GetDelay(), GIFMinimumDelay, GIFMaximumDelay) : 10;
      time *= 10;
    }
    frameTimes_[static_cast<std::size_t>(i)] = time;
  }
  timesOf_ = &gif;
  return frameTimes_;
}

void TRVGifImageAnimator::DropComposition() {
  FrameBitmap.reset();
  BackgroundBitmap.reset();
  PreviousBitmap.reset();
  PreviousFrame = -1;
  DrawnStraight = false;
  DrawnShared = false;
  placed_ = false;
}

void TRVGifImageAnimator::MakeFrameBitmap() {
  FrameBitmap = std::make_unique<TBitmap>(ComposedArea.Width(), ComposedArea.Height());
}

void TRVGifImageAnimator::FindSharedFrames(const TGIFImage& gif) {
  TRVComposedFrames* store = OwnerList ? OwnerList->ComposedFrames() : nullptr;
  if (!store || BackgroundBitmap) {
    shared_.reset();
    return;
  }
  const TSize size{LastWidth, LastHeight};
  if (shared_ && sharedGif_ == &gif && sharedSize_ == size && sharedBackground_ == BackgroundRGB) return;
  shared_ = store->Find(gif, GetFrameCount(), LastWidth, LastHeight, BackgroundRGB, ComposedArea.Width(),
                        ComposedArea.Height());
  sharedGif_ = &gif;
  sharedSize_ = size;
  sharedBackground_ = BackgroundRGB;
}

// A picture that one animator alone plays (the store holds it too) keeps
// nothing there: its frames would only be a second copy of what its own
// composition holds.
bool TRVGifImageAnimator::SharingWants(int i) const { return shared_ && shared_.use_count() > 2 && shared_->Wants(i); }

bool TRVGifImageAnimator::DrawShared(int X, int Y, TCanvas& Canvas) {
  const TBitmap* frame = shared_ ? shared_->Frame(CurrentFrame) : nullptr;
  if (!frame) return false;
  CopyShared(*frame, X, Y, Canvas);
  LastDrawnFrame = CurrentFrame;
  DrawnShared = true;
  DrawnStraight = false;
  // What the own composition held is of no use to the frames to come.
  PreviousFrame = -1;
  return true;
}

void TRVGifImageAnimator::ResetBackground() { DropComposition(); }

void TRVGifImageAnimator::Reset() {
  DropComposition();
  shared_.reset();
  sharedGif_ = nullptr;
  CurrentFrame = 0;
  LastDrawnFrame = -1;
  timesOf_ = nullptr;
  CalcInterval();
}

// The timer changes the frames of a page of smilies hundreds of times a
// second: a change reads the times kept for the picture, and looks the
// picture up only when there are none.
void TRVGifImageAnimator::ChangeFrame() {
  const TGIFImage* gif = timesOf_ ? timesOf_ : Gif();
  if (!gif) {
    CurrentFrame = 0;
    TimeLeft = 10;
    return;
  }
  const std::vector<int>& times = FrameTimes(*gif);
  const int next = CurrentFrame + 1;
  CurrentFrame = next < static_cast<int>(times.size()) ? next : 0;
  TimeLeft = times.empty() ? 10 : times[static_cast<std::size_t>(CurrentFrame)];
}

void TRVGifImageAnimator::CalcInterval() { CalcInterval(Gif()); }

void TRVGifImageAnimator::CalcInterval(const TGIFImage* gif) {
  TimeLeft = 10;
  if (!gif || CurrentFrame < 0 || CurrentFrame >= gif->GetCount()) return;
  const std::vector<int>& times = FrameTimes(*gif);
  // Empty frames at the end of the picture never play; one that is asked
  // for keeps its own delay, read from its extension as before.
  if (CurrentFrame < static_cast<int>(times.size())) {
    TimeLeft = times[static_cast<std::size_t>(CurrentFrame)];
    return;
  }
  const TGIFGraphicControlExtension* control = gif->GetFrame(CurrentFrame).ControlExtension();
  if (!control) return;
  if (control->GetDelay() != 0) TimeLeft = std::clamp(control->GetDelay(), GIFMinimumDelay, GIFMaximumDelay);
  TimeLeft *= 10;
}

TRect TRVGifImageAnimator::FrameRect(const TGIFImage& Gif, const TGIFFrame& Frame, int IW, int IH) {
  const int w = Gif.GetWidth();
  const int h = Gif.GetHeight();
  if (w <= 0 || h <= 0) return TRect{};
  if (IW == w && IH == h) return Bounds(Frame.Left, Frame.Top, Frame.Width, Frame.Height);
  return TRect{MulDiv(Frame.Left, IW, w), MulDiv(Frame.Top, IH, h), MulDiv(Frame.Left + Frame.Width, IW, w),
               MulDiv(Frame.Top + Frame.Height, IH, h)};
}

TRect TRVGifImageAnimator::ComposedRect(const TGIFImage& Gif, const TGIFFrame& Frame) const {
  TRect rect = FrameRect(Gif, Frame, LastWidth, LastHeight);
  OffsetRect(rect, -ComposedArea.Left, -ComposedArea.Top);
  return rect;
}

// A frame draws nothing but its decoded pixels, which lie in its rows from
// the top down to DecodedHeight: stretched into its rectangle, destination
// row j shows source row j * Height / (rectangle height), so the decoded
// rows reach the first ceil(DecodedHeight * rectangle height / Height) rows.
TRect TRVGifImageAnimator::FramesExtent(int IW, int IH) const {
  const TGIFImage* gif = Gif();
  TRect extent{};
  for (int i = 0; i < gif->GetCount(); ++i) {
    const TGIFFrame& frame = gif->GetFrame(i);
    if (frame.GetEmpty()) continue;
    TRect rect = FrameRect(*gif, frame, IW, IH);
    const long long rows = frame.DecodedHeight();
    rect.Bottom = rect.Top + static_cast<int>((rows * rect.Height() + frame.Height - 1) / frame.Height);
    extent = UnionRect(extent, rect);
  }
  TRect area{};
  IntersectRect(area, extent, Bounds(0, 0, IW, IH));
  return area;
}

void TRVGifImageAnimator::CaptureBackground(int ItemNo) {
  // The item's image rectangle in the document, as GetItemBackground finds
  // it when asked for the whole item, narrowed to the composed area.
  TRect rect{};
  bool useItemRect = true;
  const int d = ItemInfo->FirstDrawItemNo;
  if (ComposedArea != Bounds(0, 0, LastWidth, LastHeight) && d >= 0 && d < DocData->DrawItems.Count()) {
    const TRVDrawLineInfo* drawItem = DocData->DrawItems[d];
    rect = ComposedArea;
    OffsetRect(rect, drawItem->Left + ItemInfo->GetBorderWidth(), drawItem->Top + ItemInfo->GetBorderHeight());
    useItemRect = false;
  }
  bool useBitmap = false;
  DocData->GetItemBackground(ItemNo, rect, useItemRect, BackgroundColor, BackgroundBitmap, useBitmap);
  if (!useBitmap) BackgroundBitmap.reset();
}

void TRVGifImageAnimator::RestoreBackground(const TRect& Rect) {
  TCanvas& canvas = FrameBitmap->Canvas();
  if (BackgroundBitmap) {
    canvas.CopyRect(Rect, BackgroundBitmap->Canvas(), Rect);
  } else {
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = BackgroundRGB;
    canvas.FillRect(Rect);
  }
}

void TRVGifImageAnimator::ComposeFrame(int i) {
  if (!FrameBitmap) MakeFrameBitmap();
  TGIFImage* gif = Gif();
  TGIFFrame& frame = gif->GetFrame(i);
  const TRect whole = Bounds(0, 0, FrameBitmap->GetWidth(), FrameBitmap->GetHeight());
  const TGIFGraphicControlExtension* previousControl = i > 0 ? gif->GetFrame(i - 1).ControlExtension() : nullptr;

  // What the previous frame asked to be done with its area.
  if (!previousControl) {
    RestoreBackground(whole);
  } else if (previousControl->GetDisposal() == dmBackground) {
    RestoreBackground(ComposedRect(*gif, gif->GetFrame(i - 1)));
  } else if (previousControl->GetDisposal() == dmPrevious) {
    // "Restore to previous" means what the area showed before that frame was
    // drawn, so a copy is kept while composing it; leaving the area as it is
    // would smear such frames over each other. The copy always exists here,
    // since frames are composed in order from a full restore; should it not,
    // the background is the nearest honest answer.
    if (PreviousBitmap && PreviousFrame == i - 1)
      FrameBitmap->Canvas().CopyRect(PreviousRect, PreviousBitmap->Canvas(),
                                     Bounds(0, 0, PreviousRect.Width(), PreviousRect.Height()));
    else
      RestoreBackground(ComposedRect(*gif, gif->GetFrame(i - 1)));
  }
  // dmNone, dmNoDisposal and the undefined values leave the frame's pixels.

  PreviousBitmap.reset();
  PreviousFrame = -1;
  const TRect rect = ComposedRect(*gif, frame);
  const TGIFGraphicControlExtension* control = frame.ControlExtension();
  if (control && control->GetDisposal() == dmPrevious) {
    TRect kept;
    if (IntersectRect(kept, rect, whole)) {
      PreviousBitmap = std::make_unique<TBitmap>(kept.Width(), kept.Height());
      PreviousBitmap->Canvas().CopyRect(Bounds(0, 0, kept.Width(), kept.Height()), FrameBitmap->Canvas(), kept);
      PreviousRect = kept;
      PreviousFrame = i;
    }
  }

  // The usual smiley is shown at its own size: its frames are then drawn
  // pixel for pixel from their indices, which needs none of the caches.
  if (rect.Width() == frame.Width && rect.Height() == frame.Height)
    frame.DrawUnscaled(FrameBitmap->Canvas(), rect.Left, rect.Top, frame.GetTransparent());
  else
    frame.StretchDraw(FrameBitmap->Canvas(), rect, frame.GetTransparent(), false);

  // Only the frame's colour indices stay between frames (no decoded bitmap,
  // mask or palette): a page of smilies would otherwise keep every decoded
  // frame of every one of them.
  ReleaseFrameCaches(*gif, frame);
}

// A frame drawn unscaled made no bitmap, and releasing one would take the
// decoded indices a small frame keeps for the next cycle with it. A bigger
// frame that was sampled (stretched and too big for a bitmap, or cut short)
// kept all of its indices, up to 64 MiB of them, until now: they go.
void TRVGifImageAnimator::ReleaseFrameCaches(TGIFImage& gif, TGIFFrame& frame) {
  if (frame.HasBitmap() || frame.PixelCount() > kGIFKeptIndicesPixels) frame.SetHasBitmap(false);
  frame.SetPalette(0);
  frame.FreeMask();
  gif.SetPalette(0);
}

void TRVGifImageAnimator::CopyComposition(int X, int Y, TCanvas& Canvas) const {
  TRect shown = ComposedArea;
  OffsetRect(shown, X, Y);
  Canvas.CopyRect(shown, FrameBitmap->Canvas(), Bounds(0, 0, ComposedArea.Width(), ComposedArea.Height()));
  DrawAroundComposition(X, Y, Canvas);
}

void TRVGifImageAnimator::CopyShared(const TBitmap& Frame, int X, int Y, TCanvas& Canvas) const {
  Canvas.DrawBitmap(X + ComposedArea.Left, Y + ComposedArea.Top, Frame);
  DrawAroundComposition(X, Y, Canvas);
}

void TRVGifImageAnimator::DrawAroundComposition(int X, int Y, TCanvas& Canvas) const {
  TRect shown = ComposedArea;
  OffsetRect(shown, X, Y);
  const TRect image = Bounds(X, Y, LastWidth, LastHeight);
  if (shown == image) return;
  // Around the composition the picture shows its background. A colour is
  // filled in, clipped to the canvas like any fill. A background picture is
  // already there: painting draws the document's background before its
  // items, and nothing else draws inside an item's rectangle.
  if (BackgroundBitmap) return;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = BackgroundRGB;
  if (shown.IsEmpty()) {
    Canvas.FillRect(image);
    return;
  }
  Canvas.FillRect(TRect{image.Left, image.Top, image.Right, shown.Top});
  Canvas.FillRect(TRect{image.Left, shown.Bottom, image.Right, image.Bottom});
  Canvas.FillRect(TRect{image.Left, shown.Top, shown.Left, shown.Bottom});
  Canvas.FillRect(TRect{shown.Right, shown.Top, image.Right, shown.Bottom});
}

TPoint TRVGifImageAnimator::DocumentPlace(int X, int Y) const {
  const int d = ItemInfo->FirstDrawItemNo;
  if (d < 0 || d >= DocData->DrawItems.Count()) return TPoint{X, Y};
  const TRVDrawLineInfo* drawItem = DocData->DrawItems[d];
  return TPoint{drawItem->Left, drawItem->Top};
}

bool TRVGifImageAnimator::CompositionFits(int X, int Y, int W, int H) const {
  if (!placed_ || ItemInfo->ParaNo != LastParaNo || W != LastWidth || H != LastHeight) return false;
  // What lies behind a transparent picture is captured at its place in the
  // document; a colour, or a background picture that scrolls with the text,
  // is the same there whatever the scroll position. A background picture
  // fixed to the window is not.
  if (BackgroundFollowsWindow && (X != LastLeft || Y != LastTop)) return false;
  return DocumentPlace(X, Y) == LastPlace;
}

void TRVGifImageAnimator::Draw(int X, int Y, TCanvas& Canvas, bool) {
  try {
    DrawCurrentFrame(X, Y, Canvas);
  } catch (const std::bad_alloc&) {
    // The composition of a picture shown very large, or a frame's decoded
    // indices, did not fit in memory: nothing made for it is kept, and the
    // picture shows as one that cannot be drawn, in a paint as in a tick,
    // instead of an error that would come back with every tick.
    DropComposition();
    LastDrawnFrame = -1;
    if (TGIFImage* gif = Gif()) {
      for (int i = 0; i < gif->GetCount(); ++i) gif->GetFrame(i).SetHasBitmap(false);
    }
    const TRVStyle* style = DocData ? DocData->GetRVStyle() : nullptr;
    if (style && ItemInfo)
      RV_DrawInvalidPicture(Canvas, Bounds(X, Y, ItemInfo->GetImageWidth(nullptr), ItemInfo->GetImageHeight(nullptr)),
                            *style);
  }
}

void TRVGifImageAnimator::DrawCurrentFrame(int X, int Y, TCanvas& Canvas) {
  TGIFImage* gif = Gif();
  if (!gif || !DocData || CurrentFrame < 0 || CurrentFrame >= gif->GetCount()) return;
  const int w = ItemInfo->GetImageWidth(nullptr);
  const int h = ItemInfo->GetImageHeight(nullptr);
  if (w <= 0 || h <= 0) return;

  if (CompositionFits(X, Y, w, h)) {
    if (CurrentFrame == LastDrawnFrame) {
      const TBitmap* shared = DrawnShared && shared_ ? shared_->Frame(CurrentFrame) : nullptr;
      if (shared)
        CopyShared(*shared, X, Y, Canvas);
      else if (DrawnStraight)
        DrawStraight(X, Y, Canvas);
      else if (!DrawnShared)
        CopyComposition(X, Y, Canvas);
      if (shared || !DrawnShared) return;
    }
    if (DrawShared(X, Y, Canvas)) return;
    // On from the last frame drawn, unless the animation went back, or the
    // composition does not hold the last frame (drawn straight, or copied
    // from the shared frames) and the next one needs it: then from where the
    // current frame's composition may start.
    int from = LastDrawnFrame + 1;
    const bool holdsLast = FrameBitmap && !DrawnStraight && !DrawnShared && LastDrawnFrame >= 0;
    if (CurrentFrame < from || (!holdsLast && !ComposedAlone(*gif, from))) from = CompositionStart(*gif, CurrentFrame);
    for (int i = from; i < CurrentFrame; ++i) Compose(i);
  } else {
    DropComposition();
    LastWidth = w;
    LastHeight = h;
    ComposedArea = FramesExtent(w, h);
    LastParaNo = ItemInfo->ParaNo;
    LastLeft = X;
    LastTop = Y;
    LastPlace = DocumentPlace(X, Y);
    BackgroundColor = clWhite;
    const int itemNo = DocData->GetItemNo(ItemInfo);
    if (gif->GetTransparent() && itemNo >= 0) CaptureBackground(itemNo);
    // A system colour would be looked up in the toolkit's palette at every
    // fill of every frame; the composition keeps the colour it was made with.
    BackgroundRGB = ColorToRGB(BackgroundColor);
    const TRVBackground* background = DocData->GetBackground();
    BackgroundFollowsWindow = BackgroundBitmap && background && background->ScrollRequiresFullRedraw();
    placed_ = true;
    FindSharedFrames(*gif);
    // Frames shared with the other animators of the picture need no bitmap
    // of this one's until it composes a frame itself.
    if (!shared_) MakeFrameBitmap();
    if (DrawShared(X, Y, Canvas)) return;
    for (int i = CompositionStart(*gif, CurrentFrame); i < CurrentFrame; ++i) Compose(i);
  }
  LastDrawnFrame = CurrentFrame;
  DrawnShared = false;
  // A frame the shared frames lack is composed, to be left there, even
  // where it could be drawn straight.
  DrawnStraight = CanDrawStraight(*gif, CurrentFrame) && !SharingWants(CurrentFrame);
  if (DrawnStraight) {
    // What the composition held is of no use to the frames to come.
    PreviousBitmap.reset();
    PreviousFrame = -1;
    DrawStraight(X, Y, Canvas);
    return;
  }
  Compose(CurrentFrame);
  CopyComposition(X, Y, Canvas);
}

void TRVGifImageAnimator::Compose(int i) {
  ComposeFrame(i);
  // Drawn on the screen now: the other animators of the picture may use it.
  if (SharingWants(i)) shared_->Keep(i, *FrameBitmap);
}

bool TRVGifImageAnimator::ComposedAlone(const TGIFImage& Gif, int i) const {
  if (i == 0) return true;
  const TRect whole = Bounds(0, 0, ComposedArea.Width(), ComposedArea.Height());
  auto covers = [&whole](const TRect& r) {
    return r.Left <= whole.Left && r.Top <= whole.Top && r.Right >= whole.Right && r.Bottom >= whole.Bottom;
  };
  const TGIFFrame& previous = Gif.GetFrame(i - 1);
  const TGIFGraphicControlExtension* control = previous.ControlExtension();
  if (!control || (control->GetDisposal() == dmBackground && covers(ComposedRect(Gif, previous)))) return true;
  // An opaque frame drawn whole at its own size over all of the area hides
  // whatever the area held.
  const TGIFFrame& frame = Gif.GetFrame(i);
  const TRect rect = ComposedRect(Gif, frame);
  return !frame.GetTransparent() && frame.GetComplete() && rect.Width() == frame.Width &&
         rect.Height() == frame.Height && covers(rect);
}

int TRVGifImageAnimator::CompositionStart(const TGIFImage& Gif, int i) const {
  while (i > 0 && !ComposedAlone(Gif, i)) --i;
  return i;
}

bool TRVGifImageAnimator::CanDrawStraight(const TGIFImage& Gif, int i) const {
  const TGIFFrame& frame = Gif.GetFrame(i);
  const TRect rect = ComposedRect(Gif, frame);
  if (rect.Width() != frame.Width || rect.Height() != frame.Height) return false;
  if (rect.Left < 0 || rect.Top < 0 || rect.Right > ComposedArea.Width() || rect.Bottom > ComposedArea.Height())
    return false;
  const int next = i + 1 < RV_GifFrameCount(Gif) ? i + 1 : 0;
  return ComposedAlone(Gif, i) && ComposedAlone(Gif, next);
}

void TRVGifImageAnimator::DrawStraight(int X, int Y, TCanvas& Canvas) {
  TGIFImage* gif = Gif();
  TGIFFrame& frame = gif->GetFrame(CurrentFrame);
  TRect shown = ComposedArea;
  OffsetRect(shown, X, Y);
  const TRect rect = ComposedRect(*gif, frame);
  if (!BackgroundBitmap && rect == Bounds(0, 0, LastWidth, LastHeight) && ComposedArea == rect) {
    // The frame covers the picture: the background goes where it draws
    // nothing, in the same pass.
    frame.DrawUnscaled(Canvas, X, Y, frame.GetTransparent(), BackgroundRGB);
  } else {
    DrawBackground(X, Y, shown, Canvas);
    frame.DrawUnscaled(Canvas, shown.Left + rect.Left, shown.Top + rect.Top, frame.GetTransparent());
  }
  ReleaseFrameCaches(*gif, frame);
}

void TRVGifImageAnimator::DrawBackground(int X, int Y, const TRect& shown, TCanvas& Canvas) const {
  if (BackgroundBitmap) {
    Canvas.CopyRect(shown, BackgroundBitmap->Canvas(), Bounds(0, 0, ComposedArea.Width(), ComposedArea.Height()));
  } else {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = BackgroundRGB;
    Canvas.FillRect(Bounds(X, Y, LastWidth, LastHeight));
  }
}

TSize TRVGifImageAnimator::GetExportImageSize() const {
  const TGIFImage* gif = Gif();
  return gif ? TSize{gif->GetWidth(), gif->GetHeight()} : TSize{};
}

void TRVGifImageAnimator::DrawForExport(TCanvas& Canvas) {
  TGIFImage* gif = Gif();
  if (!gif || gif->GetCount() == 0) return;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clWhite;
  Canvas.FillRect(Bounds(0, 0, gif->GetWidth(), gif->GetHeight()));
  TGIFFrame& frame = gif->GetFrame(0);
  // The frame's Draw maps its rectangle into the one given, so a first frame
  // that does not cover the screen is placed by that mapping once more; the
  // usual first frame covers the whole screen and lands where it belongs.
  frame.Draw(Canvas, Rect(frame.Left, frame.Top, frame.Left + frame.Width, frame.Top + frame.Height),
             frame.GetTransparent(), false);
  frame.SetHasBitmap(false);
}

void RV_MakeGifImageAnimator(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                             std::unique_ptr<TRVItemAnimation>& Animator) {
  const TGIFImage* gif = GifOf(Item);
  if (!gif || RV_GifFrameCount(*gif) <= 1) {
    RV_MakeBitmapAnimator(Item, RVData, Animator);
    return;
  }
  RV_TakeAnimator<TRVGifImageAnimator>(Item, RVData, Animator);
}

}  // namespace quorix
