#pragma once
// TRVGifImageAnimator plays a multi-frame GIF of a picture item: each frame is
// composed on an off-screen bitmap, over a copy of what lies behind the
// picture, with the frames' disposal methods, and the composed bitmap is
// copied to the canvas. Frames are composed incrementally; a skip, a move of
// the picture in its document or a dropped cache replays from the latest
// frame that needs nothing of the frames before it. A scroll moves the
// picture on the canvas but not what it is composed of, so it keeps the
// composition, unless the background behind it stays with the window. In a
// control, the animators of one picture share the frames they compose
// (TRVComposedFrames): a frame one of them composed is copied by the others.
//
// The bitmap covers the part of the item's image that the frames' decoded
// pixels reach, which for a usual GIF is the whole image. Outside it the
// picture only ever shows its background, so a GIF that declares a large
// logical screen around small frames costs bitmaps of the frames' size, not
// of the screen's.

#include <memory>
#include <vector>

#include "platform/types.h"
#include "richview/animation/animator.h"
#include "richview/animation/composed_frames.h"

namespace quorix {

class TBitmap;
class TGraphic;
class TGIFFrame;
class TGIFImage;

class TRVGifImageAnimator : public TRVAnimator {
 public:
  using TRVAnimator::TRVAnimator;
  ~TRVGifImageAnimator() override;

  // The GIF's frames without the empty ones at its end.
  int GetFrameCount() const override;
  void ResetBackground() override;
  void Reset() override;
  void ChangeFrame() override;
  void Draw(int X, int Y, TCanvas& Canvas, bool Animation) override;
  // The GIF's logical screen.
  TSize GetExportImageSize() const override;
  // Frame 0 on white.
  void DrawForExport(TCanvas& Canvas) override;

  // TimeLeft for CurrentFrame, from its delay.
  void CalcInterval();

  // The composition, and what lies behind it, for ComposedArea of the image.
  std::unique_ptr<TBitmap> FrameBitmap;
  std::unique_ptr<TBitmap> BackgroundBitmap;
  TColor BackgroundColor = clWhite;
  int LastLeft = 0;
  int LastTop = 0;
  int LastParaNo = -1;
  int LastDrawnFrame = -1;

 protected:
  // Composes frame i on FrameBitmap over what the previous frame left.
  void ComposeFrame(int i);

 private:
  // Draw, which may run out of memory for a picture shown very large.
  void DrawCurrentFrame(int X, int Y, TCanvas& Canvas);
  TGIFImage* Gif() const;
  // CalcInterval for the item's picture, looked up by the caller.
  void CalcInterval(const TGIFImage* Gif);
  // Frame i's rectangle on the logical screen mapped onto the item's image
  // (of IW x IH pixels).
  static TRect FrameRect(const TGIFImage& Gif, const TGIFFrame& Frame, int IW, int IH);
  // The same on FrameBitmap, whose origin is ComposedArea's top-left corner.
  TRect ComposedRect(const TGIFImage& Gif, const TGIFFrame& Frame) const;
  // The part of an IW x IH image that the frames' decoded pixels can reach.
  TRect FramesExtent(int IW, int IH) const;
  // What lies behind ComposedArea, into BackgroundBitmap or BackgroundColor.
  void CaptureBackground(int ItemNo);
  // Puts the background back into Rect of FrameBitmap.
  void RestoreBackground(const TRect& Rect);
  // Draws the composition at (X, Y) and the background around it.
  void CopyComposition(int X, int Y, TCanvas& Canvas) const;
  // Whether frame i comes out the same whatever the composition held before
  // it: the first frame, one after a frame whose disposal restores the
  // background over the whole area, or an opaque frame that covers it.
  bool ComposedAlone(const TGIFImage& Gif, int i) const;
  // Whether frame i can be drawn straight onto the canvas, over the
  // background, instead of composed and copied: it is drawn at its own size
  // inside the area, composes alone, and so does the frame after it, which
  // then needs nothing of it.
  bool CanDrawStraight(const TGIFImage& Gif, int i) const;
  // Draws the background and CurrentFrame at (X, Y): what CopyComposition
  // shows for a frame that composes alone.
  void DrawStraight(int X, int Y, TCanvas& Canvas);
  // What DrawStraight draws behind the frame: the background in Shown (the
  // composed area at (X, Y)), or the colour over the whole picture.
  void DrawBackground(int X, int Y, const TRect& Shown, TCanvas& Canvas) const;
  // Drops the composition and everything kept for it.
  void DropComposition();
  // After a frame was drawn: releases its decoded bitmap, palette and mask,
  // the picture's palette, and the decoded indices of a frame bigger than a
  // smiley's (which keeps them for the next cycle, see kGIFKeptIndicesPixels).
  static void ReleaseFrameCaches(TGIFImage& Gif, TGIFFrame& Frame);

  // Whether a composition made for the item's current place, paragraph and
  // size at window position (X, Y) can be drawn again.
  bool CompositionFits(int X, int Y, int W, int H) const;
  // The item's place in its document, or (X, Y) when it has no drawing item.
  TPoint DocumentPlace(int X, int Y) const;

  // A composition is made for the item's current place (CompositionFits).
  bool placed_ = false;
  // Where in the document the composition was made, and whether what lies
  // behind it stays with the window instead of the document (a background
  // picture that does not scroll), so that a scroll changes it.
  TPoint LastPlace{};
  bool BackgroundFollowsWindow = false;
  // The item's image size the composition was made for, and the part of
  // that image which FrameBitmap holds.
  int LastWidth = 0;
  int LastHeight = 0;
  TRect ComposedArea;
  // BackgroundColor as the colour it stood for when the composition was made.
  TColor BackgroundRGB = clWhite;

  // The item and picture Gif() last looked at, and the GIF it found there.
  mutable const TCustomRVItemInfo* gifItem_ = nullptr;
  mutable const TGraphic* gifGraphic_ = nullptr;
  mutable TGIFImage* gif_ = nullptr;

  // The time of each frame that plays, in milliseconds, read from the GIF
  // timesOf_ when it was first asked for: the timer changes the frames of a
  // page hundreds of times a second, and each change would otherwise look
  // up the item's picture, count its frames and read a frame's extension.
  // Reset and Draw look at the picture again, and read the times anew when
  // it is another one.
  const std::vector<int>& FrameTimes(const TGIFImage& Gif);
  std::vector<int> frameTimes_;
  const TGIFImage* timesOf_ = nullptr;
  // The frame where composing frame i may start: the latest one at or
  // before it that comes out the same whatever the composition held
  // (ComposedAlone), so that a picture coming into view mid-animation is not
  // composed again from its first frame.
  int CompositionStart(const TGIFImage& Gif, int i) const;

  // What a frame with disposal "restore to previous" covered before it was
  // drawn, and where; it goes back when the next frame is composed.
  std::unique_ptr<TBitmap> PreviousBitmap;
  TRect PreviousRect;
  int PreviousFrame = -1;
  // LastDrawnFrame was drawn straight: FrameBitmap does not hold it.
  bool DrawnStraight = false;
  // LastDrawnFrame was copied from the frames shared with the other
  // animators of the picture: FrameBitmap does not hold it either.
  bool DrawnShared = false;

  // The picture's frames as the animators of the control's list share them,
  // for the size and colour the composition is made for; null when they are
  // not shared (no list that shares, a background picture behind, a picture
  // not read from bytes, the store full). Kept while the picture is out of
  // view, so that coming back costs no look-up.
  std::shared_ptr<TRVComposedFrames::TPicture> shared_;
  const TGIFImage* sharedGif_ = nullptr;
  TSize sharedSize_{};
  TColor sharedBackground_ = clNone;
  // Finds shared_ for the composition just set up.
  void FindSharedFrames(const TGIFImage& Gif);
  // Copies CurrentFrame from shared_ when it is there; whether it was.
  bool DrawShared(int X, int Y, TCanvas& Canvas);
  // Draws the shared copy of LastDrawnFrame (and the background around it).
  void CopyShared(const TBitmap& Frame, int X, int Y, TCanvas& Canvas) const;
  // FrameBitmap, made when the first frame is composed on it.
  void MakeFrameBitmap();
  // Whether frame i, composed here, is to be left with the shared frames:
  // they lack it, have room, and another animator plays the picture too.
  bool SharingWants(int i) const;
  // ComposeFrame, leaving the composition with the shared frames.
  void Compose(int i);
  // The background around the composed area within the image at (X, Y).
  void DrawAroundComposition(int X, int Y, TCanvas& Canvas) const;
};

// The GIF link of the animator chain, at its head: picture items whose GIF
// has more than one frame (empty frames at the end not counted); everything
// else goes to the bitmap link.
void RV_MakeGifImageAnimator(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                             std::unique_ptr<TRVItemAnimation>& Animator);
// The frames a GIF plays: its count less the empty frames at its end, never
// below 1 when it has frames.
int RV_GifFrameCount(const TGIFImage& Gif);

}  // namespace quorix
