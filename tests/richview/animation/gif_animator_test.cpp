// The GIF animator: which items get one, frame times, composing frames with
// their disposal methods over what lies behind the picture, when a draw
// replays from frame 0, and the sample set's animations against a reference
// composition made here from the decoded frames.

#include "richview/animation/gif_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "richview/animation/animator_list.h"
#include "richview/animation/bitmap_animator.h"
#include "richview/layout/background.h"
#include "richview/control/rich_view.h"
#include "tests/richview/layout/layout_test_document.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

// The item's animation as the animator it is, for its frame and timing.
TRVAnimator& AnimatorOf(const TRVGraphicItemInfo& item) { return dynamic_cast<TRVAnimator&>(*item.Animator); }

using test::Frame;
using test::LoadGif;

// A document without a window that allows animation and keeps its animators
// in a list of its own, with the style sheet's colour as its own.
class TAnimatedDocument : public test::TLayoutTestDocument {
 public:
  TAnimatedDocument() { Style.Color = kDocumentColor; }
  // The items, and with them their animators, go while the list is still here.
  ~TAnimatedDocument() override { Clear(); }

  bool AllowAnimation() override { return true; }
  void InsertAnimator(std::unique_ptr<TRVItemAnimation>& Animator) override { Animators.Add(Animator); }
  TColor GetColor() const override { return Style.Color; }

  TRVGraphicItemInfo& AddGif(const test::TOddGifImage& image, bool transparent = true) {
    std::unique_ptr<TGIFImage> gif = LoadGif(WriteGif(image));
    gif->SetTransparent(transparent);
    return AddGif(std::move(gif));
  }
  TRVGraphicItemInfo& AddGif(std::unique_ptr<TGIFImage> gif) {
    auto item = std::make_unique<TRVHotGraphicItemInfo>(this, std::move(gif), rvvaMiddle);
    TRVGraphicItemInfo& ref = *item;
    AddItemR("code", std::move(item));
    return ref;
  }

  static constexpr TColor kDocumentColor = RGB(20, 160, 60);
  TRVAnimatorList Animators;
};

TColor Grey(int index) { return RGB(index * 17, index * 17, index * 17); }

std::vector<std::uint8_t> Solid(int width, int height, int index) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(index));
}

// A frame with a graphic control extension.
test::TOddGifFrame Controlled(test::TOddGifFrame frame, int disposal, int delay = 10) {
  frame.ControlExtension = true;
  frame.Disposal = disposal;
  frame.Delay = delay;
  return frame;
}

TRVGifImageAnimator* GifAnimator(const TRVGraphicItemInfo& item) {
  return dynamic_cast<TRVGifImageAnimator*>(item.Animator.get());
}

// The animator's picture after a draw at (0, 0) of a bitmap of the image's size.
TBitmap DrawnFrame(TRVAnimator& animator, int width, int height) {
  TBitmap target(width, height);
  target.Fill(RGB(255, 0, 255));
  animator.Draw(0, 0, target.Canvas(), true);
  return target;
}

// How many frames draw composed. Composing a frame draws it from its decoded
// bitmap and then lets the bitmap go (a page of smilies keeps no decoded
// frames), and a draw composes each frame once at the most: with every frame
// decoded beforehand, the frames the draw composed are those that come out of
// it without a bitmap. The others lose theirs afterwards, so the picture is
// left as the draw alone would have left it.
int FramesComposedBy(TGIFImage& gif, const std::function<void()>& draw) {
  for (int f = 0; f < gif.GetCount(); ++f) {
    gif.GetFrame(f).SetHasBitmap(true);
    EXPECT_TRUE(gif.GetFrame(f).HasBitmap()) << "frame " << f << " cannot be decoded beforehand";
  }
  draw();
  int composed = 0;
  for (int f = 0; f < gif.GetCount(); ++f) {
    TGIFFrame& frame = gif.GetFrame(f);
    if (!frame.HasBitmap()) {
      ++composed;
    } else {
      frame.SetHasBitmap(false);
      frame.SetPalette(0);
    }
  }
  return composed;
}

// ---------------------------------------------------------------- which items animate

TEST(GifAnimatorMakerTest, AnimatesGifsOfMoreThanOneFrameNotCountingEmptyOnesAtTheEnd) {
  auto empty = Controlled(Frame(0, 0, 4, 4, {}), dmNone);
  empty.EmptyImageData = true;
  const auto full = [](int index) { return Controlled(Frame(0, 0, 4, 4, Solid(4, 4, index)), dmNone); };
  struct Case {
    const char* name;
    std::vector<test::TOddGifFrame> frames;
    int animatedFrames;  // 0: no animator
  } cases[] = {
      {"one frame", {full(3)}, 0},
      {"second frame empty", {full(3), empty}, 0},
      {"two frames", {full(3), full(9)}, 2},
      {"two frames and two empty ones", {full(3), full(9), empty, empty}, 2},
      {"an empty frame in the middle counts", {full(3), empty, full(9)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item = doc.AddGif(test::Picture(4, 4, c.frames));
    ASSERT_EQ(dynamic_cast<TGIFImage&>(*item.Image).GetCount(), static_cast<int>(c.frames.size()));
    if (c.animatedFrames == 0) {
      EXPECT_EQ(item.Animator, nullptr);
      EXPECT_EQ(doc.Animators.Count(), 0);
      // Painted still: the first frame.
      TBitmap target(6, 6);
      item.Paint(0, 0, target.Canvas(), {}, doc.Style, nullptr);
      EXPECT_EQ(target.PixelColor(1, 1), Grey(3));
      continue;
    }
    ASSERT_NE(GifAnimator(item), nullptr);
    EXPECT_EQ(AnimatorOf(item).GetFrameCount(), c.animatedFrames);
    EXPECT_EQ(doc.Animators.Count(), 1);
  }
}

TEST(GifAnimatorMakerTest, KeepsItsOwnAnimatorAndReplacesOtherKinds) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(
      4, 4,
      {Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 1)), dmNone), Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 2)), dmNone)}));
  ASSERT_NE(GifAnimator(item), nullptr);
  TRVAnimator* first = &AnimatorOf(item);
  first->ChangeFrame();
  RV_MakeAnimator(&item, &doc, item.Animator);
  EXPECT_EQ(&AnimatorOf(item), first);
  EXPECT_EQ(AnimatorOf(item).CurrentFrame, 0);

  item.Animator = std::make_unique<TRVBitmapAnimator>(&doc, &item);
  RV_MakeAnimator(&item, &doc, item.Animator);
  EXPECT_NE(GifAnimator(item), nullptr);

  // A bitmap goes on to the bitmap link.
  TRVGraphicItemInfo& strip = doc.AddPicture(8, 4);
  strip.ImageWidth = 4;
  strip.Interval = 5;
  RV_MakeAnimator(&strip, &doc, strip.Animator);
  EXPECT_NE(dynamic_cast<TRVBitmapAnimator*>(strip.Animator.get()), nullptr);
}

// ---------------------------------------------------------------- frame times

TEST(GifAnimatorTest, FrameTimesComeFromTheDelaysClampedAndTenMsWithoutAControlExtension) {
  struct Case {
    bool control;
    int delay;
    int ms;
  } cases[] = {{false, 0, 10}, {true, 0, 100},    {true, 1, 30},       {true, 2, 30},      {true, 3, 30},
               {true, 5, 50},  {true, 999, 9990}, {true, 1000, 10000}, {true, 2000, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delay) + (c.control ? "" : " without control extension"));
    auto first = Frame(0, 0, 2, 2, Solid(2, 2, 1));
    if (c.control) first = Controlled(first, dmNone, c.delay);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item =
        doc.AddGif(test::Picture(2, 2, {first, Controlled(Frame(0, 0, 2, 2, Solid(2, 2, 2)), dmNone, 7)}));
    TRVAnimator& animator = AnimatorOf(item);
    EXPECT_EQ(animator.TimeLeft, c.ms);  // the list resets it on arrival
    animator.ChangeFrame();
    EXPECT_EQ(animator.CurrentFrame, 1);
    EXPECT_EQ(animator.TimeLeft, 70);
    animator.ChangeFrame();
    EXPECT_EQ(animator.CurrentFrame, 0);
    EXPECT_EQ(animator.TimeLeft, c.ms);
  }
}

// ---------------------------------------------------------------- composing

// Frame 0 fills the screen with grey 5; frame 1 covers (1, 1)-(4, 4) with grey
// 9 and the disposal under test; frame 2 covers (3, 3)-(6, 6) with grey 12.
// After frame 2, (1, 1) shows what frame 1's disposal left.
TEST(GifAnimatorTest, DisposalOfAFrameDecidesWhatTheNextOneIsComposedOn) {
  struct Case {
    const char* name;
    int disposal;
    TColor left;
  } cases[] = {
      {"none leaves the frame", dmNone, Grey(9)},
      {"no disposal leaves the frame", dmNoDisposal, Grey(9)},
      {"background restores the background", dmBackground, clWhite},
      {"previous restores what was there before", dmPrevious, Grey(5)},
      {"an undefined value leaves the frame", 6, Grey(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item =
        doc.AddGif(test::Picture(6, 6,
                                    {
                                        Controlled(Frame(0, 0, 6, 6, Solid(6, 6, 5)), dmNone),
                                        Controlled(Frame(1, 1, 3, 3, Solid(3, 3, 9)), c.disposal),
                                        Controlled(Frame(3, 3, 3, 3, Solid(3, 3, 12)), dmNone),
                                    }),
                   /*transparent=*/false);
    TRVAnimator& animator = AnimatorOf(item);
    DrawnFrame(animator, 6, 6);
    animator.ChangeFrame();
    const TBitmap second = DrawnFrame(animator, 6, 6);
    EXPECT_EQ(second.PixelColor(1, 1), Grey(9));
    animator.ChangeFrame();
    const TBitmap third = DrawnFrame(animator, 6, 6);
    EXPECT_EQ(third.PixelColor(1, 1), c.left);
    EXPECT_EQ(third.PixelColor(2, 2), c.left);
    EXPECT_EQ(third.PixelColor(3, 3), Grey(12));
    EXPECT_EQ(third.PixelColor(0, 0), Grey(5));
    EXPECT_EQ(third.PixelColor(5, 0), Grey(5));

    // Replaying frames 0..2 in one draw gives what one frame per tick gave.
    animator.ResetBackground();
    EXPECT_EQ(test::CompareBitmaps(DrawnFrame(animator, 6, 6), third), "");
  }
}

TEST(GifAnimatorTest, RestoreToPreviousFramesInARowEachGiveBackWhatTheyCovered) {
  // Frames 1 and 2 both restore to previous and overlap; frame 3 is elsewhere.
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(8, 8,
                                                         {
                                                             Controlled(Frame(0, 0, 8, 8, Solid(8, 8, 5)), dmNone),
                                                             Controlled(Frame(1, 1, 4, 4, Solid(4, 4, 9)), dmPrevious),
                                                             Controlled(Frame(3, 3, 4, 4, Solid(4, 4, 12)), dmPrevious),
                                                             Controlled(Frame(7, 7, 1, 1, Solid(1, 1, 14)), dmNone),
                                                         }),
                                        /*transparent=*/false);
  TRVAnimator& animator = AnimatorOf(item);
  TBitmap shown;
  for (int f = 0; f < 4; ++f) {
    if (f > 0) animator.ChangeFrame();
    shown = DrawnFrame(animator, 8, 8);
  }
  EXPECT_EQ(test::CountPixels(shown, Grey(5)), 63);
  EXPECT_EQ(shown.PixelColor(7, 7), Grey(14));
}

TEST(GifAnimatorTest, AFrameAfterOneWithoutAControlExtensionStartsOnTheWholeBackground) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control ? "first frame with control extension" : "first frame without");
    auto first = Frame(0, 0, 4, 4, Solid(4, 4, 5));
    if (control) first = Controlled(first, dmNone);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item =
        doc.AddGif(test::Picture(4, 4, {first, Controlled(Frame(1, 1, 2, 2, Solid(2, 2, 9)), dmNone)}), false);
    TRVAnimator& animator = AnimatorOf(item);
    EXPECT_EQ(DrawnFrame(animator, 4, 4).PixelColor(0, 0), Grey(5));
    animator.ChangeFrame();
    const TBitmap second = DrawnFrame(animator, 4, 4);
    EXPECT_EQ(second.PixelColor(0, 0), control ? Grey(5) : clWhite);
    EXPECT_EQ(second.PixelColor(1, 1), Grey(9));
  }
}

// Frame 0 is transparent except for its top-left pixel.
test::TOddGifImage HoleyPicture() {
  auto first = Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 0)), dmNone);
  first.Indices[0] = 12;
  first.Transparent = true;
  first.TransparentIndex = 0;
  return test::Picture(4, 4,
                          {first, Controlled(Frame(2, 2, 2, 2, Solid(2, 2, 8)), dmNone),
                           Controlled(Frame(0, 2, 2, 2, Solid(2, 2, 4)), dmNone)});
}

TEST(GifAnimatorTest, ComposesOverWhiteOrOverTheDocumentByThePicturesTransparentFlag) {
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent flag set" : "transparent flag clear");
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item = doc.AddGif(HoleyPicture(), transparent);
    const TBitmap shown = DrawnFrame(AnimatorOf(item), 4, 4);
    EXPECT_EQ(shown.PixelColor(0, 0), Grey(12));
    EXPECT_EQ(shown.PixelColor(3, 0), transparent ? TAnimatedDocument::kDocumentColor : clWhite);
  }
}

TEST(GifAnimatorTest, MapsFramesOntoTheItemsImageSize) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(
      4, 4,
      {Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 5)), dmNone), Controlled(Frame(2, 0, 2, 2, Solid(2, 2, 9)), dmNone)}));
  item.ImageWidth = 8;
  item.ImageHeight = 12;
  TRVAnimator& animator = AnimatorOf(item);
  animator.ChangeFrame();
  const TBitmap shown = DrawnFrame(animator, 8, 12);
  EXPECT_EQ(test::InkBounds(shown, Grey(5)), Rect(4, 0, 8, 6));
  EXPECT_EQ(test::CountPixels(shown, Grey(9)), 24);
  EXPECT_EQ(animator.GetExportImageSize(), (TSize{4, 4}));
}

TEST(GifAnimatorTest, ExportsTheFirstFrameOnWhite) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(HoleyPicture());
  AnimatorOf(item).ChangeFrame();
  TBitmap target(6, 6);
  target.Fill(clBlack);
  AnimatorOf(item).DrawForExport(target.Canvas());
  EXPECT_EQ(target.PixelColor(0, 0), Grey(12));
  EXPECT_EQ(test::CountPixels(target, clWhite), 15);
  EXPECT_EQ(test::CountPixels(target, clBlack), 36 - 16);
}

// ---------------------------------------------------------------- what a draw costs

TEST(GifAnimatorTest, ComposesOnlyWhatTheFrameChangeNeedsAndReleasesTheFrameCaches) {
  TAnimatedDocument doc;
  std::vector<test::TOddGifFrame> frames;
  for (int f = 0; f < 4; ++f) frames.push_back(Controlled(Frame(f, 0, 1, 1, Solid(1, 1, 2 + f)), dmNone));
  frames[0] = Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 1)), dmNone);
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(4, 4, frames));
  auto& animator = *GifAnimator(item);
  auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
  TBitmap target(4, 4);
  int composed = 0;
  struct Step {
    const char* name;
    std::function<void()> change;
    int composed;  // in all, after the draw
  } steps[] = {
      {"first draw", [] {}, 1},
      {"no frame change", [] {}, 1},
      {"next frame", [&] { animator.ChangeFrame(); }, 2},
      {"two frames on",
       [&] {
         animator.ChangeFrame();
         animator.ChangeFrame();
       },
       4},
      {"back to frame 0", [&] { animator.ChangeFrame(); }, 5},
      {"skip to frame 2",
       [&] {
         animator.ChangeFrame();
         animator.ChangeFrame();
       },
       7},
      {"back to frame 1", [&] { animator.CurrentFrame = 1; }, 9},
      {"background dropped", [&] { animator.ResetBackground(); }, 11},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    composed += FramesComposedBy(gif, [&] { animator.Draw(0, 0, target.Canvas(), true); });
    EXPECT_EQ(composed, s.composed);
    EXPECT_EQ(animator.LastDrawnFrame, animator.CurrentFrame);
    for (int f = 0; f < gif.GetCount(); ++f) {
      EXPECT_FALSE(gif.GetFrame(f).HasBitmap());
      EXPECT_FALSE(gif.GetFrame(f).HasMask());
      EXPECT_EQ(gif.GetFrame(f).GetPalette(), HPALETTE{0});
    }
    EXPECT_EQ(gif.GetPalette(), HPALETTE{0});
  }
  animator.Reset();
  EXPECT_EQ(animator.FrameBitmap, nullptr);
  EXPECT_EQ(animator.LastDrawnFrame, -1);
}

// A picture that comes into view mid-animation (its composition dropped while
// it was out of view) is composed from the latest frame that needs nothing
// of the ones before it, not from frame 0: here frames 0 and 3 cover the
// picture opaquely, frames 1, 2, 4 and 5 change one pixel each.
TEST(GifAnimatorTest, APictureComingIntoViewIsComposedFromItsLatestWholeFrame) {
  TAnimatedDocument doc;
  std::vector<test::TOddGifFrame> frames;
  for (int f = 0; f < 6; ++f) frames.push_back(Controlled(Frame(f % 4, 1, 1, 1, Solid(1, 1, 2 + f)), dmNone));
  frames[0] = Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 1)), dmNone);
  frames[3] = Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 9)), dmNone);
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(4, 4, frames));
  auto& animator = *GifAnimator(item);
  auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
  const struct {
    int frame;
    int composed;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 3}};
  TBitmap target(4, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    animator.CurrentFrame = c.frame;
    animator.ResetBackground();
    EXPECT_EQ(FramesComposedBy(gif, [&] { animator.Draw(0, 0, target.Canvas(), true); }), c.composed);
  }
}

// A smiley's frames are decoded from their LZW data the first time they are
// drawn and keep the indices for every cycle after; the pictures are those of
// the first cycle. Both ways of drawing count: straight (a frame covering the
// picture after one restored to the background) and composed (a small frame
// over the one before).
TEST(GifAnimatorTest, ASmileysFramesKeepTheirDecodedIndicesFromCycleToCycle) {
  auto bands = [](int width, int height, int shift) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) v[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>((x / 3 + y + shift) % 5);
    return v;
  };
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(24, 24,
                                                      {Controlled(Frame(0, 0, 24, 24, bands(24, 24, 0)), dmBackground),
                                                       Controlled(Frame(0, 0, 24, 24, bands(24, 24, 1)), dmNone),
                                                       Controlled(Frame(4, 4, 16, 16, bands(16, 16, 2)), dmNone)}));
  auto& animator = *GifAnimator(item);
  auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
  for (int f = 0; f < gif.GetCount(); ++f) ASSERT_FALSE(gif.GetFrame(f).HasIndices()) << "frame " << f;
  std::vector<TBitmap> firstCycle;
  for (int f = 0; f < gif.GetCount(); ++f, animator.ChangeFrame()) firstCycle.push_back(DrawnFrame(animator, 24, 24));
  for (int f = 0; f < gif.GetCount(); ++f) EXPECT_TRUE(gif.GetFrame(f).HasIndices()) << "frame " << f;
  for (int f = 0; f < gif.GetCount(); ++f, animator.ChangeFrame())
    EXPECT_EQ(test::CompareBitmaps(DrawnFrame(animator, 24, 24), firstCycle[static_cast<std::size_t>(f)]), "") << "frame " << f;
}

// A frame bigger than a smiley's that is sampled (shown at another size, and
// cut short) decodes all of its indices to be drawn; kept from tick to tick,
// those of a frame of 8192 x 8192 pixels would be 64 MiB for each frame.
// They go once the frame is composed, as a bitmap does.
TEST(GifAnimatorTest, ASampledFrameBiggerThanASmileysKeepsNoDecodedIndices) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(
      100, 100,
      {Controlled(Frame(0, 0, 100, 100, Solid(100, 50, 3)), dmNone),
       Controlled(Frame(0, 0, 100, 100, Solid(100, 50, 7)), dmNone)}));
  item.ImageWidth = item.ImageHeight = 50;
  auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
  ASSERT_GT(gif.GetFrame(0).PixelCount(), kGIFKeptIndicesPixels);
  for (int f = 0; f < 3; ++f, AnimatorOf(item).ChangeFrame()) {
    SCOPED_TRACE(f);
    const TBitmap shown = DrawnFrame(AnimatorOf(item), 50, 50);
    EXPECT_EQ(test::CountPixels(shown, Grey(f % 2 == 0 ? 3 : 7)), 50 * 25);
    for (int i = 0; i < gif.GetCount(); ++i) EXPECT_FALSE(gif.GetFrame(i).HasIndices()) << "frame " << i;
  }
}

// A picture shown so large that its composition does not fit in memory (here
// the address space is bounded; on a page of such pictures it is the
// machine's memory) shows as a picture that cannot be drawn, from a paint as
// from a tick, and keeps nothing of the attempt.
TEST(GifAnimatorTest, ACompositionThatDoesNotFitInMemoryDrawsTheInvalidPicture) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(test::Picture(
      2, 2, {Controlled(Frame(0, 0, 2, 2, Solid(2, 2, 3)), dmNone), Controlled(Frame(0, 0, 2, 2, Solid(2, 2, 7)), dmNone)}));
  // 30000 x 30000 pixels of composition: 3.6 GB.
  item.ImageWidth = item.ImageHeight = 30000;
  auto& animator = *GifAnimator(item);
  TBitmap target(24, 24);
  target.Fill(RGB(255, 0, 255));
  {
    test::ScopedAddressSpaceLimit limit(std::size_t{512} << 20);
    if (!limit.Works()) GTEST_SKIP() << "the address space cannot be bounded here";
    for (const bool tick : {false, true}) {
      SCOPED_TRACE(tick ? "tick" : "paint");
      EXPECT_NO_THROW(animator.Draw(0, 0, target.Canvas(), tick));
      EXPECT_EQ(animator.FrameBitmap, nullptr);
      EXPECT_EQ(animator.LastDrawnFrame, -1);
      animator.ChangeFrame();
    }
  }
  // The invalid picture, at the picture's corner.
  TBitmap invalid(24, 24);
  invalid.Fill(RGB(255, 0, 255));
  doc.Style.GetInvalidPicture().Draw(invalid.Canvas(), Bounds(0, 0, doc.Style.GetInvalidPicture().GetWidth(),
                                                              doc.Style.GetInvalidPicture().GetHeight()));
  EXPECT_EQ(test::CompareBitmaps(target, invalid), "");
}

TEST(GifAnimatorTest, RebuildsFromFrameZeroWhenThePictureMovesOrChanges) {
  struct Case {
    const char* name;
    int x, y;
    std::function<void(TAnimatedDocument&, TRVGraphicItemInfo&)> change;
  } cases[] = {
      {"moved right", 5, 0, [](auto&, auto&) {}},
      {"moved down", 0, 5, [](auto&, auto&) {}},
      {"another paragraph", 0, 0,
       [](auto& doc, auto& item) {
         doc.AddPara();
         item.ParaNo = doc.LastParaNo();
       }},
      {"another size", 0, 0, [](auto&, auto& item) { item.ImageWidth = 8; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item = doc.AddGif(HoleyPicture());
    auto& animator = *GifAnimator(item);
    auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
    TBitmap target(12, 12);
    for (int f = 0; f < 3; ++f) {
      if (f > 0) animator.ChangeFrame();
      ASSERT_EQ(FramesComposedBy(gif, [&] { animator.Draw(0, 0, target.Canvas(), true); }), 1);
    }
    c.change(doc, item);
    EXPECT_EQ(FramesComposedBy(gif, [&] { animator.Draw(c.x, c.y, target.Canvas(), true); }), 3);
    EXPECT_EQ(FramesComposedBy(gif, [&] { animator.Draw(c.x, c.y, target.Canvas(), true); }), 0);
  }
}

TEST(GifAnimatorTest, AMovedPictureCapturesTheBackgroundAnewAndLooksLikeAFreshOne) {
  TAnimatedDocument doc;
  TRVGraphicItemInfo& item = doc.AddGif(HoleyPicture());
  TRVAnimator& animator = AnimatorOf(item);
  TBitmap target(12, 4);
  for (int f = 0; f < 3; ++f) {
    if (f > 0) animator.ChangeFrame();
    animator.Draw(0, 0, target.Canvas(), true);
  }
  doc.Style.Color = RGB(200, 30, 90);
  TBitmap moved(12, 4);
  animator.Draw(6, 0, moved.Canvas(), true);
  EXPECT_EQ(moved.PixelColor(6 + 3, 0), RGB(200, 30, 90));

  TAnimatedDocument fresh;
  fresh.Style.Color = RGB(200, 30, 90);
  TRVGraphicItemInfo& freshItem = fresh.AddGif(HoleyPicture());
  AnimatorOf(freshItem).ChangeFrame();
  AnimatorOf(freshItem).ChangeFrame();
  TBitmap expected(12, 4);
  AnimatorOf(freshItem).Draw(6, 0, expected.Canvas(), true);
  EXPECT_EQ(test::CompareBitmaps(moved, expected), "");
}

// A scroll moves the picture on the window, not in its document: what it is
// composed of stays unless the background behind it stays with the window.
// Either way the window afterwards shows what a fresh composition shows.
TEST(GifAnimatorTest, AScrollKeepsTheCompositionUnlessTheBackgroundStaysWithTheWindow) {
  struct Case {
    const char* name;
    TBackgroundStyle style;
    int composed;  // by the repaint after the scroll, with the picture at frame 2
  } cases[] = {
      {"colour", bsNoBitmap, 0},
      {"picture scrolled with the text", bsTiledAndScrolled, 0},
      {"tiled picture fixed to the window", bsTiled, 3},
      {"stretched picture fixed to the window", bsStretched, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form;
    form.SetBounds(0, 0, 300, 200);
    TRVStyle style;
    style.Color = TAnimatedDocument::kDocumentColor;
    TRichView rv(&form);
    test::MakePlain(rv, style);
    rv.SetVScrollVisible(false);
    if (c.style != bsNoBitmap) {
      // Rows of the background differ, and a scroll of 10 pixels does not
      // bring the same rows of its 8-pixel tiles back behind the picture.
      rv.SetBackgroundBitmap(*test::StripedPicture(8, 8));
      rv.SetBackgroundStyle(c.style);
    }
    rv.AddPictureEx({}, std::make_unique<TBitmap>(10, 20), 0, rvvaBaseline);
    rv.AddPictureEx({}, LoadGif(WriteGif(HoleyPicture())), 0, rvvaBaseline);
    rv.AddPictureEx({}, std::make_unique<TBitmap>(10, 300), 0, rvvaBaseline);
    rv.Format();
    auto& item = dynamic_cast<TRVGraphicItemInfo&>(*rv.GetItem(1));
    auto& gif = dynamic_cast<TGIFImage&>(*item.Image);
    ASSERT_NE(GifAnimator(item), nullptr);
    TRVAnimator& animator = AnimatorOf(item);
    rv.Update();
    animator.ChangeFrame();
    animator.ChangeFrame();
    rv.Invalidate();
    rv.Update();

    EXPECT_EQ(FramesComposedBy(gif,
                               [&] {
                                 rv.SetVScrollPos(1);
                                 rv.Invalidate();
                                 rv.Update();
                               }),
              c.composed);
    const TBitmap scrolled = rv.Surface();

    animator.ResetBackground();
    rv.Invalidate();
    rv.Update();
    EXPECT_EQ(test::CompareBitmaps(scrolled, rv.Surface()), "");
  }
}

// ---------------------------------------------------------------- what a picture declares

// The picture with its frame 0 widened to the whole screen: transparent
// (index 0) around frame 0's pixels, which stay where they were, so the
// picture looks the same but its frames reach every pixel of the screen.
test::TOddGifImage Widened(test::TOddGifImage picture) {
  test::TOddGifFrame& first = picture.Frames[0];
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(picture.Width) * picture.Height, 0);
  for (int y = 0; y < first.Height; ++y)
    for (int x = 0; x < first.Width; ++x)
      indices[static_cast<std::size_t>(first.Top + y) * picture.Width + first.Left + x] =
          first.Indices[static_cast<std::size_t>(y) * first.Width + x];
  first = Controlled(Frame(0, 0, picture.Width, picture.Height, indices), first.Disposal);
  first.Transparent = true;
  first.TransparentIndex = 0;
  return picture;
}

// On a 12 x 10 screen, four frames within (2, 1)-(9, 8) with each disposal;
// frame 0 has a hole (the transparent index 0) in its middle.
test::TOddGifImage SparsePicture() {
  auto first = Controlled(Frame(2, 2, 3, 3, Solid(3, 3, 5)), dmNone);
  first.Indices[4] = 0;
  first.Transparent = true;
  return test::Picture(12, 10,
                          {first, Controlled(Frame(6, 3, 3, 2, Solid(3, 2, 9)), dmBackground),
                           Controlled(Frame(4, 6, 4, 2, Solid(4, 2, 12)), dmPrevious),
                           Controlled(Frame(7, 1, 2, 2, Solid(2, 2, 3)), dmNone)});
}

TEST(GifAnimatorTest, ASmallPartOfALargeScreenIsComposedAtTheSizeItsFramesReach) {
  struct Case {
    const char* name;
    test::TOddGifImage picture;
    TSize composed;
  } cases[] = {
      {"two 1 x 1 frames on a 4096 x 4096 screen", test::TinyFramesOnALargeScreen(4096, 4096), {1, 1}},
      {"a full-screen frame whose data ends after its first row", test::TinyFramesOnALargeScreen(4096, 4096),
       {4096, 1}},
  };
  cases[1].picture.Frames[0] = Controlled(Frame(0, 0, 4096, 4096, std::vector<std::uint8_t>(4096, 0)), dmNone);
  for (Case& c : cases) {
    c.picture.Frames[1].Indices = {1};  // red
    for (const bool transparent : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ", opaque"));
      TAnimatedDocument doc;
      TRVGraphicItemInfo& item = doc.AddGif(c.picture, transparent);
      auto& animator = *GifAnimator(item);
      const TColor behind = transparent ? TAnimatedDocument::kDocumentColor : clWhite;
      for (const TColor shown : {clBlack, clRed}) {
        if (shown == clRed) animator.ChangeFrame();
        TBitmap target(64, 64);
        target.Fill(clFuchsia);
        animator.Draw(3, 2, target.Canvas(), true);
        ASSERT_NE(animator.FrameBitmap, nullptr);
        EXPECT_EQ(animator.FrameBitmap->GetWidth(), c.composed.cx);
        EXPECT_EQ(animator.FrameBitmap->GetHeight(), c.composed.cy);
        EXPECT_EQ(animator.BackgroundBitmap, nullptr);
        // The picture covers the canvas from (3, 2) on: its pixel there, the
        // background everywhere else.
        EXPECT_EQ(test::PixelAt(target, 3, 2), shown);
        EXPECT_EQ(test::CountPixels(target, clFuchsia), 64 * 64 - 61 * 62);
        EXPECT_EQ(test::CountPixels(target, behind), 61 * 62 - std::min(c.composed.cx, 61) * c.composed.cy);
      }
    }
  }
}

// The same animation with its frames where they are and with frame 0 widened
// to the whole screen looks the same, tick by tick and replayed, at the
// picture's size and stretched; only the composition is smaller.
TEST(GifAnimatorTest, APictureWhoseFramesLeaveMostOfTheScreenLooksAsIfTheyCoveredIt) {
  for (const bool transparent : {true, false}) {
    // At 1 x 1 no frame reaches a pixel: nothing is composed at all.
    for (const TSize size : {TSize{12, 10}, TSize{24, 30}, TSize{1, 1}}) {
      SCOPED_TRACE(std::string(transparent ? "transparent " : "opaque ") + std::to_string(size.cx) + " x " +
                   std::to_string(size.cy));
      TAnimatedDocument doc;
      TRVGraphicItemInfo& sparse = doc.AddGif(SparsePicture(), transparent);
      TRVGraphicItemInfo& widened = doc.AddGif(Widened(SparsePicture()), transparent);
      for (TRVGraphicItemInfo* item : {&sparse, &widened}) {
        item->ImageWidth = size.cx;
        item->ImageHeight = size.cy;
      }
      for (int tick = 0; tick < 6; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        if (tick > 0) {
          AnimatorOf(sparse).ChangeFrame();
          AnimatorOf(widened).ChangeFrame();
        }
        EXPECT_EQ(test::CompareBitmaps(DrawnFrame(AnimatorOf(sparse), size.cx + 4, size.cy + 4),
                                       DrawnFrame(AnimatorOf(widened), size.cx + 4, size.cy + 4)),
                  "");
      }
      AnimatorOf(sparse).ResetBackground();
      AnimatorOf(widened).ResetBackground();
      EXPECT_EQ(test::CompareBitmaps(DrawnFrame(AnimatorOf(sparse), size.cx + 4, size.cy + 4),
                                     DrawnFrame(AnimatorOf(widened), size.cx + 4, size.cy + 4)),
                "");
      const TBitmap& composed = *GifAnimator(sparse)->FrameBitmap;
      EXPECT_EQ((TSize{composed.GetWidth(), composed.GetHeight()}), (TSize{7 * size.cx / 12, 7 * size.cy / 10}));
    }
  }
}

// A document with a tiled background picture, painted as the window paints:
// the background, then the items.
class TBackdropDocument : public TAnimatedDocument {
 public:
  TBackdropDocument() {
    Backdrop.Image->SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) Backdrop.Image->Scanline(y)[x] = PixelFromColor(RGB(40 * x, 60 * y, 200));
    Backdrop.ImageStyle = bsTiled;
    ClientWidth = 60;
    ClientHeight = 40;
    LeftMargin = 7;
    TopMargin = 3;
  }
  TRVBackground* GetBackground() const override { return const_cast<TRVBackground*>(&Backdrop); }

  TBitmap Painted() {
    TBitmap bitmap(ClientWidth, ClientHeight);
    DrawBackground(bitmap.Canvas(), Rect(0, 0, ClientWidth, ClientHeight));
    PaintTo(bitmap.Canvas(), Rect(0, 0, ClientWidth, ClientHeight), false, false, false, false, 0, 0);
    return bitmap;
  }

  TRVBackground Backdrop;
};

TEST(GifAnimatorTest, ASmallCompositionTakesItsPartOfABackgroundPicture) {
  TBackdropDocument sparseDoc;
  TBackdropDocument widenedDoc;
  TRVGraphicItemInfo& sparse = sparseDoc.AddGif(SparsePicture());
  TRVGraphicItemInfo& widened = widenedDoc.AddGif(Widened(SparsePicture()));
  sparseDoc.Format(true);
  widenedDoc.Format(true);
  for (int tick = 0; tick < 6; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    if (tick > 0) {
      AnimatorOf(sparse).ChangeFrame();
      AnimatorOf(widened).ChangeFrame();
    }
    EXPECT_EQ(test::CompareBitmaps(sparseDoc.Painted(), widenedDoc.Painted()), "");
  }
  const auto& animator = *GifAnimator(sparse);
  ASSERT_NE(animator.BackgroundBitmap, nullptr);
  EXPECT_EQ(animator.BackgroundBitmap->GetWidth(), 7);
  EXPECT_EQ(animator.BackgroundBitmap->GetHeight(), 7);

  // Shrunk so that no frame reaches a pixel: the background alone.
  for (TRVGraphicItemInfo* item : {&sparse, &widened}) item->ImageWidth = item->ImageHeight = 1;
  sparseDoc.Format(true);
  widenedDoc.Format(true);
  EXPECT_EQ(test::CompareBitmaps(sparseDoc.Painted(), widenedDoc.Painted()), "");
  EXPECT_EQ(animator.FrameBitmap->GetWidth() * animator.FrameBitmap->GetHeight(), 0);
}

// ---------------------------------------------------------------- frames cut short

// On a 4 x 4 screen, frame 1 covers the screen but its data ends after 6
// pixels: those show, and the rest of its rectangle shows what was there.
TEST(GifAnimatorTest, AFrameCutShortComposesOnlyWhatWasDecoded) {
  for (const bool firstCut : {false, true}) {
    SCOPED_TRACE(firstCut ? "frame 0 cut short" : "frame 1 cut short");
    auto cut = Controlled(Frame(0, 0, 4, 4, Solid(6, 1, 9)), dmNone);
    auto whole = Controlled(Frame(0, 0, 4, 4, Solid(4, 4, 5)), dmNone);
    TAnimatedDocument doc;
    TRVGraphicItemInfo& item =
        doc.AddGif(test::Picture(4, 4, firstCut ? std::vector{cut, whole} : std::vector{whole, cut}));
    TRVAnimator& animator = AnimatorOf(item);
    TBitmap shown = DrawnFrame(animator, 4, 4);
    if (!firstCut) {
      animator.ChangeFrame();
      shown = DrawnFrame(animator, 4, 4);
    }
    const TColor behind = firstCut ? TAnimatedDocument::kDocumentColor : Grey(5);
    EXPECT_TRUE(test::AllPixels(shown, Grey(9), Rect(0, 0, 4, 1)));
    EXPECT_TRUE(test::AllPixels(shown, Grey(9), Rect(0, 1, 2, 2)));
    EXPECT_TRUE(test::AllPixels(shown, behind, Rect(2, 1, 4, 2)));
    EXPECT_TRUE(test::AllPixels(shown, behind, Rect(0, 2, 4, 4)));
  }
}

// ---------------------------------------------------------------- the sample set

// The GIF format's composition, one pixel at a time from the frames' colour
// indices: each frame over what the previous one's disposal left; "restore
// to background" and a frame without a control extension (which our
// animator takes as the start of a fresh picture) restore the background,
// "restore to previous" what the area showed before the frame; pixels that
// a frame's data never gave draw nothing.
class TReferenceComposition {
 public:
  TReferenceComposition(const TGIFImage& gif, TColor background)
      : gif_(gif), background_(background), pixels_(Size(), background) {}

  void Compose(int i) {
    const TGIFFrame& frame = gif_.GetFrame(i);
    const TGIFGraphicControlExtension* previous = i > 0 ? gif_.GetFrame(i - 1).ControlExtension() : nullptr;
    if (!previous) {
      std::fill(pixels_.begin(), pixels_.end(), background_);
    } else if (previous->GetDisposal() == dmBackground) {
      ForEachPixel(gif_.GetFrame(i - 1), [&](int, int, std::size_t at) { pixels_[at] = background_; });
    } else if (previous->GetDisposal() == dmPrevious) {
      pixels_ = before_;
    }
    before_ = pixels_;
    const TGIFColorTable& table = frame.ActiveColorTable();
    const int transparentIndex = frame.GetTransparent() ? frame.ControlExtension()->GetTransparentColorIndex() : -1;
    ForEachPixel(frame, [&](int x, int y, std::size_t at) {
      if (x >= frame.DecodedPixelsInRow(y)) return;  // never decoded: nothing is drawn
      const int index = frame.GetIndex(x, y);
      if (index == transparentIndex) return;
      pixels_[at] = static_cast<std::size_t>(index) < table.size()
                        ? RGB(table[index].Red, table[index].Green, table[index].Blue)
                        : clBlack;
    });
  }

  TBitmap Bitmap() const {
    TBitmap bitmap(gif_.GetWidth(), gif_.GetHeight());
    for (int y = 0; y < gif_.GetHeight(); ++y)
      for (int x = 0; x < gif_.GetWidth(); ++x)
        bitmap.Scanline(y)[x] = PixelFromColor(pixels_[static_cast<std::size_t>(y) * gif_.GetWidth() + x]);
    return bitmap;
  }

 private:
  std::size_t Size() const { return static_cast<std::size_t>(gif_.GetWidth()) * gif_.GetHeight(); }
  // (x, y) within the frame and the index of that pixel on the screen.
  template <typename F>
  void ForEachPixel(const TGIFFrame& frame, F f) const {
    for (int y = 0; y < frame.Height; ++y)
      for (int x = 0; x < frame.Width; ++x) {
        const int sx = frame.Left + x;
        const int sy = frame.Top + y;
        if (sx < gif_.GetWidth() && sy < gif_.GetHeight()) f(x, y, static_cast<std::size_t>(sy) * gif_.GetWidth() + sx);
      }
  }

  const TGIFImage& gif_;
  TColor background_;
  std::vector<TColor> pixels_;
  std::vector<TColor> before_;
};

TEST(GifAnimatorSampleTest, EveryFrameOfEveryAnimatedSampleIsComposedByTheGifRules) {
  int animated = 0;
  std::set<int> disposals;
  for (const auto& entry : std::filesystem::directory_iterator(QUORIX_SAMPLES_DIR)) {
    if (entry.path().extension() != ".gif") continue;
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(entry.path().string(), bytes), ReadFileResult::Ok);
    auto gif = LoadGif(bytes);
    if (RV_GifFrameCount(*gif) <= 1) continue;
    ++animated;
    SCOPED_TRACE(entry.path().filename().string());
    TAnimatedDocument doc;
    const TGIFImage& picture = *gif;
    TRVGraphicItemInfo& item = doc.AddGif(std::move(gif));
    ASSERT_NE(GifAnimator(item), nullptr);
    TRVAnimator& animator = AnimatorOf(item);
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const int frames = animator.GetFrameCount();
    TReferenceComposition reference(picture, TAnimatedDocument::kDocumentColor);
    std::vector<TBitmap> expected;
    for (int f = 0; f < frames; ++f) {
      reference.Compose(f);
      expected.push_back(reference.Bitmap());
      if (const auto* control = picture.GetFrame(f).ControlExtension()) disposals.insert(control->GetDisposal());
    }
    // One frame a tick for a loop and a half, then every frame replayed from 0.
    for (int tick = 0; tick < frames + frames / 2 + 1; ++tick) {
      if (tick > 0) animator.ChangeFrame();
      SCOPED_TRACE("tick " + std::to_string(tick));
      EXPECT_EQ(test::CompareBitmaps(DrawnFrame(animator, w, h), expected[tick % frames]), "");
    }
    for (int f = 0; f < frames; ++f) {
      SCOPED_TRACE("replayed frame " + std::to_string(f));
      animator.CurrentFrame = f;
      animator.ResetBackground();
      EXPECT_EQ(test::CompareBitmaps(DrawnFrame(animator, w, h), expected[f]), "");
    }
  }
  EXPECT_GE(animated, 2);
  EXPECT_TRUE(disposals.count(dmPrevious) && disposals.count(dmBackground)) << "the samples show both restores";
}

// Two smilies of the same animation, each read from its own copy of the
// bytes, in a list whose animators share what they compose: once one has
// played, the other shows every frame, come into view at any of them, with
// nothing composed of its own; one that starts half-way through the first's
// loop goes on from the shared frames to its own and back. Every frame is
// what the GIF rules give; a full store takes nothing and changes nothing
// but the work.
TEST(GifAnimatorSampleTest, AnimatorsOfOnePictureShareItsComposedFramesAndShowWhatTheRulesGive) {
  int animated = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORIX_SAMPLES_DIR)) {
    if (entry.path().extension() != ".gif") continue;
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(entry.path().string(), bytes), ReadFileResult::Ok);
    const auto probe = LoadGif(bytes);
    if (RV_GifFrameCount(*probe) <= 1) continue;
    ++animated;
    SCOPED_TRACE(entry.path().filename().string());
    const int frames = RV_GifFrameCount(*probe);
    const int w = probe->GetWidth();
    const int h = probe->GetHeight();
    TReferenceComposition reference(*probe, TAnimatedDocument::kDocumentColor);
    std::vector<TBitmap> expected;
    for (int f = 0; f < frames; ++f) {
      reference.Compose(f);
      expected.push_back(reference.Bitmap());
    }
    enum class Store { Room, OneFrame, Full };
    for (const Store store : {Store::Room, Store::OneFrame, Store::Full}) {
      SCOPED_TRACE(store == Store::Room   ? "room in the store"
                   : store == Store::Full ? "a full store"
                                          : "frame 0 kept alone");
      TAnimatedDocument doc;
      doc.Animators.ShareComposedFrames();
      TRVComposedFrames& shared = *doc.Animators.ComposedFrames();
      if (store == Store::Full) shared.SetBudget(0);
      TRVGraphicItemInfo& first = doc.AddGif(LoadGif(bytes));
      TRVGraphicItemInfo& second = doc.AddGif(LoadGif(bytes));
      TRVAnimator& a = AnimatorOf(first);
      TRVAnimator& b = AnimatorOf(second);
      auto& gifB = dynamic_cast<TGIFImage&>(*second.Image);
      // The first plays half a loop (or its first frame, after which the
      // store takes nothing more); the second plays two loops from there, a
      // tick at a time, the first keeping step with it on the first.
      const int ahead = store == Store::OneFrame ? 1 : std::max(frames / 2, 1);
      for (int tick = 0; tick < ahead; ++tick) {
        if (tick > 0) a.ChangeFrame();
        DrawnFrame(a, w, h);
      }
      if (store == Store::OneFrame) shared.SetBudget(shared.Bytes());
      for (int tick = 0; tick < 2 * frames; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        if (tick > 0) b.ChangeFrame();
        EXPECT_EQ(test::CompareBitmaps(DrawnFrame(b, w, h), expected[tick % frames]), "");
        if (tick + ahead < frames) {
          a.ChangeFrame();
          DrawnFrame(a, w, h);
        }
      }
      for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE("came into view at frame " + std::to_string(f));
        b.CurrentFrame = f;
        b.ResetBackground();
        TBitmap shown;
        const int composed = FramesComposedBy(gifB, [&] { shown = DrawnFrame(b, w, h); });
        EXPECT_EQ(test::CompareBitmaps(shown, expected[f]), "");
        if (store == Store::Room) {
          EXPECT_EQ(composed, 0);
        }
      }
      if (store == Store::Full) {
        EXPECT_EQ(shared.Bytes(), 0u);
      }
    }
    // A picture that one animator alone plays leaves no frames there.
    TAnimatedDocument alone;
    alone.Animators.ShareComposedFrames();
    TRVAnimator& only = AnimatorOf(alone.AddGif(LoadGif(bytes)));
    DrawnFrame(only, w, h);
    const std::size_t found = alone.Animators.ComposedFrames()->Bytes();
    for (int tick = 1; tick < frames; ++tick) {
      only.ChangeFrame();
      EXPECT_EQ(test::CompareBitmaps(DrawnFrame(only, w, h), expected[tick]), "");
    }
    EXPECT_EQ(alone.Animators.ComposedFrames()->Bytes(), found);
  }
  EXPECT_GE(animated, 2);
}

}  // namespace
}  // namespace quorix
