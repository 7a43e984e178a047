// The control's animation: animators listed as pictures arrive, one timer at
// the shortest time left, frames drawn straight onto the window between
// paints, and the modes that start, stop and remove animation. Bitmaps of
// two tiles side by side (the item shows one tile) are the animated pictures.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "platform/testing/clock.h"
#include "platform/testing/probes.h"
#include "platform/testing/window_state.h"
#include "richview/animation/animator_maker.h"
#include "richview/animation/bitmap_animator.h"
#include "richview/animation/gif_animator.h"
#include "richview/document/picture_items.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/scoped_state.h"

namespace quorix::test {
namespace {

// The item's animation as the animator it is, for its frame and timing.
TRVAnimator& AnimatorOf(const TRVGraphicItemInfo& item) { return dynamic_cast<TRVAnimator&>(*item.Animator); }

// A control whose timer ticks can be delivered by hand.
class TTickingRichView : public TRichView {
 public:
  using TRichView::TRichView;
  void Tick() { Timer(kRVAnimationTimer); }
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    form.SetBounds(0, 0, 300, 200);
    rv = std::make_unique<TTickingRichView>(&form);
    style.Color = clWhite;
    MakePlain(*rv, style);
    rv->SetAnimationMode(rvaniOnFormat);
    // Animation runs only where it can be seen.
    form.ShowOffScreen();
  }
  ~AnimationTest() override { rv.reset(); }

  // A 10 x 10 picture of two tiles (red, then blue) changing every Interval x 10 ms.
  TRVGraphicItemInfo& AddAnimated(int Interval, int ParaNo = 0) {
    auto bitmap = std::make_unique<TBitmap>(20, 10);
    bitmap->Fill(clRed);
    for (int y = 0; y < 10; ++y)
      for (int x = 10; x < 20; ++x) bitmap->Scanline(y)[x] = PixelFromColor(clBlue);
    auto item = std::make_unique<TRVGraphicItemInfo>(&rv->RVData(), std::move(bitmap), rvvaBaseline);
    item->ImageWidth = 10;
    item->ImageHeight = 10;
    item->Interval = Interval;
    item->ParaNo = ParaNo;
    TRVGraphicItemInfo& ref = *item;
    rv->AddItemR({}, std::move(item));
    return ref;
  }
  TRVAnimatorList* List() const { return rv->RVData().AnimatorList.get(); }

  TForm form;
  TRVStyle style;
  std::unique_ptr<TTickingRichView> rv;
};

// What the timer asks of the animators, and the state of the timer when
// they go. A pixel count cannot tell a frame drawn outside the window from
// none, so the draws themselves are counted.
struct TAnimatorRecord {
  int TimerDraws = 0;
  int BackgroundResets = 0;
  std::vector<bool> TimerWhenDestroyed;
  TTickingRichView* View = nullptr;
};
TAnimatorRecord g_record;

struct TRecordingAnimator : TRVBitmapAnimator {
  using TRVBitmapAnimator::TRVBitmapAnimator;
  ~TRecordingAnimator() override {
    if (g_record.View) g_record.TimerWhenDestroyed.push_back(g_record.View->TimerActive(kRVAnimationTimer));
  }
  void Draw(int X, int Y, TCanvas& Canvas, bool Animation) override {
    if (Animation) ++g_record.TimerDraws;
    TRVBitmapAnimator::Draw(X, Y, Canvas, Animation);
  }
  void ResetBackground() override { ++g_record.BackgroundResets; }
};

// The animator link for the tests' animated bitmaps; still pictures get none.
void MakeRecordingAnimator(TCustomRVItemInfo* item, TCustomRVFormattedData* data,
                           std::unique_ptr<TRVItemAnimation>& animator) {
  const auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item);
  if (!picture || picture->Interval <= 0) {
    animator.reset();
    return;
  }
  RV_TakeAnimator<TRecordingAnimator>(item, data, animator);
}

// Animators of the tests' own kind while the fixture lives, and a fresh record.
class RecordingAnimationTest : public AnimationTest {
 protected:
  RecordingAnimationTest() { g_record = TAnimatorRecord{0, 0, {}, rv.get()}; }
  ~RecordingAnimationTest() override { g_record.View = nullptr; }
  ScopedValue<TRVMakeAnimatorProc> hook{RV_MakeAnimator, &MakeRecordingAnimator};
};

TEST_F(AnimationTest, FormatStartsTheTimerAtTheShortestTime) {
  TRVGraphicItemInfo& slow = AddAnimated(10);      // 100 ms
  TRVGraphicItemInfo& fast = AddAnimated(3, -1);  // 30 ms
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Count(), 2);
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer)) << "adding pictures starts nothing";
  rv->Format();
  EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
  EXPECT_EQ(List()->TimerPeriod, 30);

  rv->Tick();
  EXPECT_EQ(AnimatorOf(slow).TimeLeft, 70);
  EXPECT_EQ(AnimatorOf(slow).CurrentFrame, 0);
  EXPECT_EQ(AnimatorOf(fast).CurrentFrame, 1);
  EXPECT_EQ(AnimatorOf(fast).TimeLeft, 30);
  EXPECT_EQ(List()->TimerPeriod, 30);  // the shortest time is still 30: not re-armed
  rv->Tick();
  rv->Tick();  // 100 - 3 x 30 = 10 left: the timer now runs at 10
  EXPECT_EQ(AnimatorOf(slow).TimeLeft, 10);
  EXPECT_EQ(List()->TimerPeriod, 10);
  rv->Tick();
  EXPECT_EQ(AnimatorOf(slow).CurrentFrame, 1);
  EXPECT_EQ(AnimatorOf(slow).TimeLeft, 100);
}

TEST_F(AnimationTest, ATickCarriesTheTimeItCameLate) {
  // Two tiles of 30 ms. The clock gives the gaps between ticks; a tick sent
  // sooner than its period counts the period.
  struct Case {
    const char* name;
    std::vector<int> gaps;
    int changes;  // frame changes in all
    int timeLeft;
  } cases[] = {
      {"every tick 1 ms late: 3.1 s", std::vector<int>(100, 31), 103, 20},
      {"a tick a whole frame late skips it", {75}, 2, 15},
      {"an early tick leaves the animation ahead until the clock catches up", {20, 40}, 2, 30},
      {"ticks on time", {30, 30, 30}, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedManualClock clock;
    rv->Clear();
    TRVGraphicItemInfo& item = AddAnimated(3);
    rv->Format();
    ASSERT_TRUE(rv->TimerActive(kRVAnimationTimer));
    for (int gap : c.gaps) {
      clock.Advance(gap);
      rv->Tick();
    }
    EXPECT_EQ(AnimatorOf(item).CurrentFrame, c.changes % 2);
    EXPECT_EQ(AnimatorOf(item).TimeLeft, c.timeLeft);
  }
}

TEST_F(AnimationTest, AFrameChangeDrawsOnTheWindowBetweenPaints) {
  AddAnimated(3);
  rv->Format();
  rv->Update();
  // The picture at (1, 1) (its spacing), first tile red.
  EXPECT_EQ(PixelAt(rv->Surface(), 5, 5), clRed);
  rv->Tick();
  EXPECT_FALSE(rv->HasInvalidPart());
  EXPECT_EQ(PixelAt(rv->Surface(), 5, 5), clBlue);
  // A paint draws the current frame too.
  rv->Invalidate();
  rv->Update();
  EXPECT_EQ(PixelAt(rv->Surface(), 5, 5), clBlue);
}

std::string RectsText(const std::vector<TRect>& rects) {
  std::string text;
  for (const TRect& r : rects)
    text += "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
            std::to_string(r.Bottom) + ") ";
  return text;
}

TEST_F(AnimationTest, ATickPresentsTheChangedPicturesAndNotTheSpaceBetweenThem) {
  // Two pictures changing at the same time at both ends of a line, a wide
  // still picture between them.
  AddAnimated(3);
  rv->AddPictureEx({}, std::make_unique<TBitmap>(150, 10), -1, rvvaBaseline);
  AddAnimated(3, -1);
  rv->Format();
  form.ShowOffScreen();
  Application().ProcessMessages();
  const TRect first = Bounds(1, 1, 10, 10);
  const TRect second = Bounds(1 + 10 + 1 + 1 + 150 + 1 + 1, 1, 10, 10);
  ASSERT_EQ(PixelAt(rv->Surface(), first.Left, 1), clRed);
  ASSERT_EQ(PixelAt(rv->Surface(), second.Left, 1), clRed);

  const TPaintRecorder recorder(*rv);
  for (int i = 0; i < 100 && recorder.Paints().empty(); ++i) Application().RunFor(5);
  ASSERT_FALSE(recorder.Paints().empty()) << "no tick reached the window";
  EXPECT_EQ(PixelAt(rv->Surface(), first.Left, 1), clBlue);
  EXPECT_EQ(PixelAt(rv->Surface(), second.Left, 1), clBlue);
  // What the window repaints, and so what goes on to the screen, is the two
  // pictures alone.
  EXPECT_EQ(RectsText(recorder.Paints()[0]), RectsText({first, second}));
}

TEST_F(RecordingAnimationTest, OffScreenAnimatorsCountOnButDrawNothing) {
  // A tall first line pushes the animated picture below the 100-pixel window
  // (document rows 153 to 162 of 164).
  rv->AddPictureEx({}, std::make_unique<TBitmap>(10, 150), 0, rvvaBaseline);
  TRVGraphicItemInfo& animated = AddAnimated(3, 0);
  rv->SetVScrollVisible(false);
  rv->Format();
  rv->Update();
  const TBitmap before = rv->Surface();
  ASSERT_FALSE(AnimatorOf(animated).IsVisible());
  rv->Tick();
  EXPECT_EQ(AnimatorOf(animated).CurrentFrame, 1);
  EXPECT_EQ(g_record.TimerDraws, 0);
  EXPECT_EQ(g_record.BackgroundResets, 1) << "an off-screen animator drops its background";
  EXPECT_EQ(CompareBitmaps(rv->Surface(), before), "");

  // Scrolled into view (70 pixels down), the next frame change draws.
  rv->SetVScrollPos(7);
  rv->Update();
  ASSERT_TRUE(AnimatorOf(animated).IsVisible());
  rv->Tick();
  EXPECT_EQ(AnimatorOf(animated).CurrentFrame, 0);
  EXPECT_EQ(g_record.TimerDraws, 1);
  EXPECT_EQ(g_record.BackgroundResets, 1);
}

TEST_F(RecordingAnimationTest, ClearStopsTheTimerBeforeTheItemsGo) {
  AddAnimated(3);
  AddAnimated(5, -1);
  rv->Format();
  ASSERT_TRUE(rv->TimerActive(kRVAnimationTimer));
  rv->Clear();
  EXPECT_EQ(g_record.TimerWhenDestroyed, (std::vector<bool>{false, false}));
  EXPECT_EQ(List()->Count(), 0);
}

TEST_F(AnimationTest, DisabledModeRemovesEveryAnimatorAndPicturesPaintStill) {
  TRVGraphicItemInfo& item = AddAnimated(3);
  rv->Format();
  rv->SetAnimationMode(rvaniDisabled);
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(item.Animator, nullptr);
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
  rv->Invalidate();
  rv->Update();
  // The whole bitmap stretched into the 10 x 10 image: both colours show.
  EXPECT_GT(CountPixels(rv->Surface(), clRed, Bounds(1, 1, 10, 10)), 0);
  EXPECT_GT(CountPixels(rv->Surface(), clBlue, Bounds(1, 1, 10, 10)), 0);
  // Back to animation: only items inserted from now on get animators.
  rv->SetAnimationMode(rvaniOnFormat);
  EXPECT_EQ(item.Animator, nullptr);
  AddAnimated(3, -1);
  EXPECT_EQ(List()->Count(), 1);
}

TEST_F(AnimationTest, AFullListRefusesAnimatorsAndAnEmptyListStopsTheTimer) {
  TRVGraphicItemInfo* third = nullptr;
  {
    const ScopedValue limit(RVMaxAnimations, 2);
    AddAnimated(3);
    AddAnimated(3, -1);
    third = &AddAnimated(3, -1);
  }
  EXPECT_EQ(List()->Count(), 2);
  EXPECT_EQ(third->Animator, nullptr);

  // Items removed while the timer runs (no stop under manual start): the next
  // tick finds nothing to drive and stops the timer.
  rv->SetAnimationMode(rvaniManualStart);
  rv->Format();
  rv->StartAnimation();
  ASSERT_TRUE(rv->TimerActive(kRVAnimationTimer));
  rv->Clear();
  EXPECT_EQ(List()->Count(), 0);
  rv->Tick();
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
}

TEST_F(AnimationTest, ManualStartWaitsForTheCallAndThenTakesNewcomers) {
  rv->SetAnimationMode(rvaniManualStart);
  AddAnimated(5);
  rv->Format();
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
  rv->StartAnimation();
  EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
  // The last animator goes and the next tick stops the timer; animation is
  // still asked for, so a newcomer starts it again, at its own shorter time.
  rv->Clear();
  rv->Tick();
  ASSERT_FALSE(rv->TimerActive(kRVAnimationTimer));
  AddAnimated(3);
  EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
  EXPECT_EQ(List()->TimerPeriod, 30);
  rv->StopAnimation();
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
  // Stopped, a newcomer waits for the next call.
  AddAnimated(3, -1);
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
}

// An animator whose animation frames fail to draw while FailDraws is set,
// as a picture too large for memory does.
bool g_failDraws = false;

struct TFailingAnimator : TRVBitmapAnimator {
  using TRVBitmapAnimator::TRVBitmapAnimator;
  void Draw(int X, int Y, TCanvas& Canvas, bool Animation) override {
    if (Animation && g_failDraws) throw std::bad_alloc();
    TRVBitmapAnimator::Draw(X, Y, Canvas, Animation);
  }
};

// The animator chain and the application's error handler, replaced for the
// guard's life.
class FailingAnimationGuard {
 public:
  explicit FailingAnimationGuard(std::vector<std::string>& errors) : saved_(RV_MakeAnimator) {
    RV_MakeAnimator = [](TCustomRVItemInfo* item, TCustomRVFormattedData* data,
                         std::unique_ptr<TRVItemAnimation>& animator) {
      animator = std::make_unique<TFailingAnimator>(data, item);
      data->InsertAnimator(animator);
    };
    Application().OnException = [&errors](const Exception& e) { errors.push_back(e.what()); };
  }
  ~FailingAnimationGuard() {
    RV_MakeAnimator = saved_;
    Application().OnException = nullptr;
    g_failDraws = false;
  }
  FailingAnimationGuard(const FailingAnimationGuard&) = delete;
  FailingAnimationGuard& operator=(const FailingAnimationGuard&) = delete;

 private:
  TRVMakeAnimatorProc saved_;
};

TEST_F(AnimationTest, ATickThatFailsStopsTheTimerUntilTheNextFormat) {
  std::vector<std::string> errors;
  const FailingAnimationGuard guard(errors);
  g_failDraws = true;
  TRVGraphicItemInfo& item = AddAnimated(1);  // a frame every 10 ms
  AddAnimated(3, -1);
  rv->Format();
  ASSERT_TRUE(rv->TimerActive(kRVAnimationTimer));
  for (int i = 0; i < 100 && rv->TimerActive(kRVAnimationTimer); ++i) Application().RunFor(5);
  Application().RunFor(50);
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
  EXPECT_EQ(errors, std::vector<std::string>{"std::bad_alloc"});

  // The next format starts it again, at a period the animators can use: the
  // fast one's time left, less what the failing tick came late by.
  g_failDraws = false;
  rv->Format();
  EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
  EXPECT_GE(List()->TimerPeriod, 1);
  EXPECT_LE(List()->TimerPeriod, 10);
  const int frame = AnimatorOf(item).CurrentFrame;
  for (int i = 0; i < 100 && AnimatorOf(item).CurrentFrame == frame; ++i) Application().RunFor(5);
  EXPECT_NE(AnimatorOf(item).CurrentFrame, frame);
  EXPECT_EQ(errors.size(), 1u);
}

// ---------------------------------------------------------------- nobody looking

TColor Grey(int index) { return RGB(index * 17, index * 17, index * 17); }

// A 16 x 16 GIF whose frames fill it with grey 1, 2, 3 ... and last the delays
// given (in hundredths of a second).
std::unique_ptr<TGIFImage> TimedGif(const std::vector<int>& delays) {
  std::vector<test::TOddGifFrame> frames;
  for (std::size_t i = 0; i < delays.size(); ++i) {
    test::TOddGifFrame frame =
        Frame(0, 0, 16, 16, std::vector<std::uint8_t>(16 * 16, static_cast<std::uint8_t>(i + 1)));
    frame.ControlExtension = true;
    frame.Disposal = dmNone;
    frame.Delay = delays[i];
    frames.push_back(frame);
  }
  return LoadGif(WriteGif(Picture(16, 16, frames)));
}

// GIF animators that count every draw, from the timer or from painting: a
// frame is composed only inside a draw.
int g_gifDraws = 0;

struct TCountingGifAnimator : TRVGifImageAnimator {
  using TRVGifImageAnimator::TRVGifImageAnimator;
  void Draw(int X, int Y, TCanvas& Canvas, bool Animation) override {
    ++g_gifDraws;
    TRVGifImageAnimator::Draw(X, Y, Canvas, Animation);
  }
};

void MakeCountingGifAnimator(TCustomRVItemInfo* item, TCustomRVFormattedData* data,
                             std::unique_ptr<TRVItemAnimation>& animator) {
  RV_TakeAnimator<TCountingGifAnimator>(item, data, animator);
}

// Decodes every frame of the GIF beforehand; composing a frame lets its
// decoded bitmap go, so the frames without one afterwards were composed.
void DecodeAllFrames(TGIFImage& gif) {
  for (int f = 0; f < gif.GetCount(); ++f) gif.GetFrame(f).SetHasBitmap(true);
}
int FramesComposed(const TGIFImage& gif) {
  int composed = 0;
  for (int f = 0; f < gif.GetCount(); ++f) composed += gif.GetFrame(f).HasBitmap() ? 0 : 1;
  return composed;
}

TEST_F(AnimationTest, NothingIsDrawnWhileTheControlCannotBeSeenAndItComesBackAtTheFramesItsTimeGives) {
  ScopedManualClock clock;
  const ScopedValue<TRVMakeAnimatorProc> hook{RV_MakeAnimator, &MakeCountingGifAnimator};
  TPanel panel(&form);
  panel.SetBounds(0, 0, 300, 200);
  rv->SetParent(&panel);
  struct Case {
    const char* name;
    std::function<void()> hide, show;
  } cases[] = {
      {"the form hidden", [&] { form.Hide(); }, [&] { form.ShowOffScreen(); }},
      {"the form minimised", [&] { SetFormMinimized(form, true); }, [&] { SetFormMinimized(form, false); }},
      {"a parent hidden", [&] { panel.Hide(); }, [&] { panel.Show(); }},
      {"the control hidden", [&] { rv->Hide(); }, [&] { rv->Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rv->Clear();
    // Frames of 30, 50 and 70 ms (150 ms a round), and of 40 and 90 ms (130).
    rv->AddPictureEx({}, TimedGif({3, 5, 7}), 0, rvvaBaseline);
    rv->AddPictureEx({}, TimedGif({4, 9}), -1, rvvaBaseline);
    std::vector<TGIFImage*> gifs;
    std::vector<TRVAnimator*> animators;
    for (int i = 0; i < 2; ++i) {
      auto& item = dynamic_cast<TRVGraphicItemInfo&>(*rv->GetItem(i));
      gifs.push_back(&dynamic_cast<TGIFImage&>(*item.Image));
      animators.push_back(&AnimatorOf(item));
    }
    rv->Format();
    rv->Update();
    ASSERT_TRUE(rv->TimerActive(kRVAnimationTimer));

    c.hide();
    ASSERT_FALSE(rv->Viewable());
    EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer)) << "no timer wakes the process";
    for (TGIFImage* gif : gifs) DecodeAllFrames(*gif);
    g_gifDraws = 0;
    // A second of animation (with ticks due every 30 ms, had the timer run),
    // and a tick that comes all the same.
    Application().RunFor(200);
    clock.Advance(1000 + 25);
    rv->Tick();
    EXPECT_EQ(g_gifDraws, 0);
    for (TGIFImage* gif : gifs) EXPECT_EQ(FramesComposed(*gif), 0);
    EXPECT_EQ(animators[0]->CurrentFrame, 0);
    EXPECT_EQ(animators[1]->CurrentFrame, 0);

    c.show();
    ASSERT_TRUE(rv->Viewable());
    // 1025 ms: 125 ms into the sixth round, the third frame with 25 ms to go;
    // 115 ms into the eighth round, the second frame with 15 ms to go.
    EXPECT_EQ(animators[0]->CurrentFrame, 2);
    EXPECT_EQ(animators[0]->TimeLeft, 25);
    EXPECT_EQ(animators[1]->CurrentFrame, 1);
    EXPECT_EQ(animators[1]->TimeLeft, 15);
    EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
    EXPECT_EQ(List()->TimerPeriod, 15);
    EXPECT_EQ(g_gifDraws, 0) << "intermediate frames are not drawn";
    // The page is repainted at those frames (the pictures at (1, 1) and (19, 1)).
    ASSERT_TRUE(rv->HasInvalidPart());
    rv->Update();
    EXPECT_EQ(PixelAt(rv->Surface(), 8, 8), Grey(3));
    EXPECT_EQ(PixelAt(rv->Surface(), 26, 8), Grey(2));
  }
}

TEST_F(AnimationTest, AnAnimationStartedUnseenBeginsWhenItIsFirstSeen) {
  // As the viewer's refresh does: the page is built and formatted while its
  // panel is hidden, and shown afterwards.
  ScopedManualClock clock;
  rv->Hide();
  TRVGraphicItemInfo& item = AddAnimated(3);
  rv->Format();
  EXPECT_FALSE(rv->TimerActive(kRVAnimationTimer));
  clock.Advance(1000 + 25);
  rv->Show();
  EXPECT_EQ(AnimatorOf(item).CurrentFrame, 0);
  EXPECT_EQ(AnimatorOf(item).TimeLeft, 30);
  EXPECT_TRUE(rv->TimerActive(kRVAnimationTimer));
  EXPECT_EQ(List()->TimerPeriod, 30);
  // From then on its time counts, seen or not.
  clock.Advance(40);
  rv->Hide();
  clock.Advance(1000);
  rv->Show();
  EXPECT_EQ(AnimatorOf(item).CurrentFrame, 0);  // 1040 ms: 34 frames of 30 ms, and 20 ms into the next
  EXPECT_EQ(AnimatorOf(item).TimeLeft, 10);
}

}  // namespace
}  // namespace quorix::test
