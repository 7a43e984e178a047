// How long one loop of an animation really takes on the screen: a GIF of 100
// frames of 30 ms (3 s a loop) played in the rich-view control, and the same
// bytes played by a QLabel with its QMovie, one after the other in one run.
//
// Each side plays for kLoops loops after a settling loop; the clock reading
// of every return to the first frame is taken (ours: the animator's draw of
// frame 0 from the timer; Qt: QMovie's frameChanged(0)), and the report gives
// the mean loop time over the loops and its deviation from 3 s. A player that
// counts only its timer's period, not when the timer really came, runs slow
// by whatever the timer is late at each frame.
//
//   animation_drift [--loops N] [--busy]
//
// --busy keeps every core of the machine busy with spinning threads while
// both sides play, as a loaded desktop would.

#include <QBuffer>
#include <QByteArray>
#include <QLabel>
#include <QMovie>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/streams.h"
#include "richview/animation/animator_maker.h"
#include "richview/animation/gif_animator.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;

constexpr int kFrames = 100;
constexpr int kDelayHundredths = 3;
constexpr double kLoopMs = kFrames * kDelayHundredths * 10.0;

// 100 frames of 16 x 16, each a different shade, 30 ms each, looping for ever.
std::string DriftGif() {
  TGifWriterImage image;
  image.Width = 16;
  image.Height = 16;
  image.LoopCount = 0;
  for (int i = 0; i < 256; ++i) image.GlobalColorTable.push_back({std::uint8_t(i), std::uint8_t(255 - i), 128});
  for (int f = 0; f < kFrames; ++f) {
    TGifWriterFrame frame;
    frame.Width = 16;
    frame.Height = 16;
    frame.Indices.assign(256, std::uint8_t(f * 2));
    frame.ControlExtension = true;
    frame.Delay = kDelayHundredths;
    image.Frames.push_back(std::move(frame));
  }
  return WriteGif(image);
}

// The clock readings at which the first frame came back.
std::vector<std::int64_t> g_loopStarts;

class LoopTimingAnimator final : public TRVGifImageAnimator {
 public:
  using TRVGifImageAnimator::TRVGifImageAnimator;
  void Draw(int X, int Y, TCanvas& Canvas, bool Animation) override {
    if (Animation && CurrentFrame == 0 && LastDrawnFrame != 0) g_loopStarts.push_back(GetTickCount64());
    TRVGifImageAnimator::Draw(X, Y, Canvas, Animation);
  }
};

void MakeLoopTimingAnimator(TCustomRVItemInfo* Item, TCustomRVFormattedData* RVData,
                            std::unique_ptr<TRVItemAnimation>& Animator) {
  RV_TakeAnimator<LoopTimingAnimator>(Item, RVData, Animator);
}

struct LoopFigures {
  double MeanMs = 0;
  double DeviationPercent = 0;
};

// The mean of the last Loops loops (the first loop settles the player).
LoopFigures Figures(const std::vector<std::int64_t>& starts, int loops) {
  if (static_cast<int>(starts.size()) < loops + 1) return {};
  const auto last = starts.end() - 1;
  const double mean = double(*last - *(last - loops)) / loops;
  return {mean, (mean - kLoopMs) / kLoopMs * 100.0};
}

void PlayUntil(std::size_t loopStarts, const std::vector<std::int64_t>& starts) {
  while (starts.size() < loopStarts) Application().RunFor(20);
}

LoopFigures PlayOurs(const std::string& gif, int loops) {
  const TRVMakeAnimatorProc library = RV_MakeAnimator;
  RV_MakeAnimator = &MakeLoopTimingAnimator;
  g_loopStarts.clear();
  {
    TForm form;
    form.SetBounds(0, 0, 100, 100);
    TRVStyle style;
    TRichView rv(&form);
    rv.SetStyle(&style);
    rv.SetBounds(0, 0, 100, 100);
    rv.SetAnimationMode(rvaniOnFormat);
    auto picture = std::make_unique<TGIFImage>();
    TMemoryStream stream = TMemoryStream::View(gif);
    picture->LoadFromStream(stream);
    rv.AddPictureEx({}, std::move(picture), 0, rvvaBaseline);
    form.ShowOffScreen();
    rv.Format();
    PlayUntil(static_cast<std::size_t>(loops) + 2, g_loopStarts);
  }
  RV_MakeAnimator = library;
  return Figures(g_loopStarts, loops);
}

LoopFigures PlayQt(const std::string& gif, int loops) {
  std::vector<std::int64_t> starts;
  QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
  QBuffer buffer(&bytes);
  QMovie movie(&buffer);
  QLabel label;
  label.resize(100, 100);
  label.setMovie(&movie);
  QObject::connect(&movie, &QMovie::frameChanged, [&](int frame) {
    if (frame == 0) starts.push_back(GetTickCount64());
  });
  label.show();
  movie.start();
  PlayUntil(static_cast<std::size_t>(loops) + 2, starts);
  movie.stop();
  return Figures(starts, loops);
}

// Spinning threads on every core while they live.
class BusyCores {
 public:
  BusyCores() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
      threads_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~BusyCores() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace

int main(int argc, char** argv) {
  int loops = 10;
  bool busy = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--loops") == 0 && i + 1 < argc) {
      loops = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--busy") == 0) {
      busy = true;
    } else {
      std::fprintf(stderr, "usage: animation_drift [--loops N] [--busy]\n");
      return 2;
    }
  }
  Application().Initialize(argc, argv, TDisplayUse::OffScreenOnly);
  const std::string gif = DriftGif();
  std::unique_ptr<BusyCores> load;
  if (busy) load = std::make_unique<BusyCores>();
  const LoopFigures ours = PlayOurs(gif, loops);
  const LoopFigures qt = PlayQt(gif, loops);
  std::printf("%d frames of %d ms, %d loops%s\n", kFrames, kDelayHundredths * 10, loops,
              busy ? ", every core busy" : "");
  std::printf("%-10s %12s %12s\n", "side", "loop ms", "deviation");
  std::printf("%-10s %12.1f %+11.2f%%\n", "ours", ours.MeanMs, ours.DeviationPercent);
  std::printf("%-10s %12.1f %+11.2f%%\n", "QMovie", qt.MeanMs, qt.DeviationPercent);
  return 0;
}
