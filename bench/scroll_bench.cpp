// Scrolling over animation: 50 wheel notches down the viewer's page of a
// 999-smiley group, animation running, against a QScrollArea of QLabels, each
// showing its picture with a QMovie (a JPEG with a QPixmap), in the same run.
//
// The group is the sample set's pictures (animated GIFs, still GIFs and
// JPEGs) taken in turn, or those of a folder named on the command line, in
// one group of the viewer's list file, built and shown by the viewer's own
// form (package, reader, group page), as a user sees it.
//
//   - ours: the viewer's group page (the rich-view control) is sent real
//     wheel events through the platform's test input, as a mouse wheel over
//     the page makes them. A notch scrolls the toolkit's wheel lines of the
//     control's vertical step.
//   - Qt: a QScrollArea of the page's client size holds a widget of the
//     document's size with one QLabel per picture, placed where our page
//     places the picture; QWheelEvents go to its viewport. Its scroll bar's
//     single step is set so that a notch moves both pages by the same number
//     of pixels.
//
// Both windows are shown off the screen (the offscreen platform, set here when
// nothing else is asked for). A pass is 50 notches down from the top, each
// followed by the event loop run for kNotchGapMs (what was scrolled into view
// is painted, and the animation goes on meanwhile), and a round is kPasses
// passes, each from the top again; what is measured is the processor time of
// the whole process over the notches, given per pass. The sides take turns,
// the other side's animation paused. For each side, the same time without
// notches (the animation alone) is measured in the same round, right after
// its notches, so the cost of the scroll itself shows as the difference. The
// difference and the ratio of the two sides' differences are taken round by
// round, and their medians over the rounds are reported: a busy moment then
// spoils one round's pair instead of one side's median.
//
//   scroll_bench [--rounds N] [--ours-only] [FOLDER]
//
// With --ours-only the peer is not made and only our side's notches run, so
// that a profiler sees a notch without the peer's work around it.

#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "bench/bench_working_dir.h"
#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/files.h"
#include "platform/testing/input.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/document/picture_items.h"
#include "richview/layout/draw_lines.h"

#ifndef QUORIX_SAMPLES_DIR
#define QUORIX_SAMPLES_DIR "samples/default"
#endif

namespace {

using namespace quorix;

constexpr int kSmilies = 999;
constexpr int kNotches = 50;
constexpr int kNotchGapMs = 10;  // the event loop runs this long after each notch
constexpr int kPasses = 3;       // passes of kNotches in a round
constexpr int kRounds = 9;       // per side and kind, unless --rounds says otherwise
constexpr int kSettleMs = 300;   // after going back to the top, not measured

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RunEventLoop(int ms) { Application().RunFor(ms); }

struct Picture {
  std::string name;  // the file name
  std::string bytes;
};

// The set's pictures in name order, and a working directory holding them with
// a list file of one group of kSmilies smilies that uses them in turn.
class TScrollSet {
 public:
  explicit TScrollSet(const std::string& source) : dir_("quorix-scroll-bench") {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(source, error)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".gif" || ext == ".jpg") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      Picture picture;
      picture.name = path.filename().string();
      if (ReadWholeFile(path.string(), picture.bytes) != ReadFileResult::Ok) continue;
      std::filesystem::copy_file(path, dir_.Path() / picture.name, error);
      pictures_.push_back(std::move(picture));
    }
    if (pictures_.empty()) return;
    std::string list = "width=500\nheight=300\n[All]\n";
    for (int i = 0; i < kSmilies; ++i) list += PictureOf(i).name + "|:s" + std::to_string(i) + ":\n";
    std::ofstream("Smilies_serv.txt", std::ios::binary) << list;
  }
  bool Empty() const { return pictures_.empty(); }
  const Picture& PictureOf(int i) const { return pictures_[static_cast<std::size_t>(i) % pictures_.size()]; }

 private:
  bench::TWorkingDir dir_;
  std::vector<Picture> pictures_;
};

// ------------------------------------------------------------------ ours

class OurSide {
 public:
  OurSide() : form_(Application().CreateForm<TfQuorixSmilies>()) {
    form_.ShowOffScreen();
    RunEventLoop(kSettleMs);
  }
  TRichView& View() { return *form_.rvSmilies; }
  void Pause() { View().StopAnimation(); }
  void Play() { View().StartAnimation(); }
  void ToTop() {
    View().SetVScrollPos(0);
    View().Update();
  }
  void Notch() {
    TRichView& rv = View();
    SendWheel(rv, -120, rv.ClientWidth() / 2, rv.ClientHeight() / 2);
  }
  int Position() { return View().VPos() * View().GetVSmallStep(); }

 private:
  TfQuorixSmilies& form_;
};

// ------------------------------------------------------------------ Qt's

class QtSide {
 public:
  // The labels go where our page's drawing items put the pictures.
  QtSide(const TScrollSet& set, TRichView& ours, int pixelsPerNotch) {
    area_.setAttribute(Qt::WA_DontShowOnScreen);
    area_.setFrameShape(QFrame::NoFrame);
    area_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area_.resize(ours.ClientWidth() + area_.verticalScrollBar()->sizeHint().width(), ours.ClientHeight());
    auto* page = new QWidget;  // owned by the area
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    page->setFixedSize(ours.ClientWidth(), std::max(ours.GetDocumentHeight(), ours.ClientHeight()));
    TCustomRVFormattedData& data = ours.RVData();
    for (int i = 0; i < data.GetItemCount(); ++i) {
      const auto* item = dynamic_cast<const TRVGraphicItemInfo*>(data.GetItem(i));
      const int d = item ? item->FirstDrawItemNo : -1;
      if (d < 0 || d >= data.DrawItems.Count()) continue;
      const TRVDrawLineInfo* di = data.DrawItems[d];
      const Picture& picture = set.PictureOf(static_cast<int>(labels_.size()));
      auto* label = new QLabel(page);  // owned by the page
      label->setGeometry(di->Left + item->GetBorderWidth(), di->Top + item->GetBorderHeight(),
                         item->GetImageWidth(nullptr), item->GetImageHeight(nullptr));
      const QByteArray bytes(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size()));
      if (picture.name.ends_with(".gif")) {
        auto movie = std::make_unique<Movie>();
        movie->bytes = bytes;
        movie->buffer.setData(movie->bytes);
        movie->buffer.open(QIODevice::ReadOnly);
        movie->movie.setDevice(&movie->buffer);
        movie->movie.setFormat("gif");
        label->setMovie(&movie->movie);
        movie->movie.start();
        movies_.push_back(std::move(movie));
      } else {
        QPixmap pixmap;
        pixmap.loadFromData(bytes);
        label->setPixmap(pixmap);
      }
      labels_.push_back(label);
    }
    area_.setWidget(page);
    area_.verticalScrollBar()->setSingleStep(std::max(1, pixelsPerNotch));
    area_.show();
    RunEventLoop(kSettleMs);
  }
  ~QtSide() {
    for (auto& movie : movies_) movie->movie.stop();
  }
  std::size_t Labels() const { return labels_.size(); }
  void Pause() {
    for (auto& movie : movies_) movie->movie.setPaused(true);
  }
  void Play() {
    for (auto& movie : movies_) movie->movie.setPaused(false);
  }
  void ToTop() { area_.verticalScrollBar()->setValue(0); }
  void Notch() {
    QWidget* viewport = area_.viewport();
    const QPointF local(viewport->width() / 2, viewport->height() / 2);
    QWheelEvent event(local, viewport->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // One line of the bar's single step a notch, our page's notch; the
    // setting is back for our side at once.
    const int lines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(1);
    QCoreApplication::sendEvent(viewport, &event);
    QApplication::setWheelScrollLines(lines);
  }
  int Position() { return area_.verticalScrollBar()->value(); }

 private:
  struct Movie {
    QByteArray bytes;
    QBuffer buffer;
    QMovie movie;
  };
  QScrollArea area_;
  std::vector<QLabel*> labels_;
  std::vector<std::unique_ptr<Movie>> movies_;  // declared after the area: they go first
};

// One round: kPasses times back to the top, then kNotches notches (or none:
// the animation alone for as long), the event loop running after each. The
// processor time of a pass in milliseconds, and how far the page went in one.
template <class Side>
double Round(Side& side, bool notches, int& scrolled) {
  side.Play();
  double spent = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    side.ToTop();
    RunEventLoop(kSettleMs);
    const int before = side.Position();
    const double cpu = ProcessCpuMs();
    for (int i = 0; i < kNotches; ++i) {
      if (notches) side.Notch();
      RunEventLoop(kNotchGapMs);
    }
    spent += ProcessCpuMs() - cpu;
    scrolled = side.Position() - before;
  }
  side.Pause();
  return spent / kPasses;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int rounds = kRounds;
  int arg = 1;
  bool oursOnly = false;
  for (; arg < argc && std::string(argv[arg]).starts_with("--"); ++arg) {
    const std::string option = argv[arg];
    if (option == "--ours-only") {
      oursOnly = true;
    } else if (option == "--rounds" && arg + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++arg]));
    } else {
      std::fprintf(stderr, "usage: scroll_bench [--rounds N] [--ours-only] [FOLDER]\n");
      return 2;
    }
  }
  const std::string source = arg < argc ? argv[arg] : QUORIX_SAMPLES_DIR;
  TScrollSet set(source);
  if (set.Empty()) {
    std::fprintf(stderr, "no GIF or JPEG picture in %s\n", source.c_str());
    return 1;
  }
  Application().Initialize(argc, argv, TDisplayUse::OffScreenOnly);
  Application().OnException = [](const Exception& e) { std::fprintf(stderr, "exception: %s\n", e.what()); };

  OurSide ours;
  ours.Pause();
  // How far a notch moves our page; Qt's is made to move as far.
  ours.ToTop();
  ours.Notch();
  RunEventLoop(50);
  const int pixelsPerNotch = ours.Position();
  ours.ToTop();
  if (oursOnly) {
    for (int round = 0; round < rounds; ++round) {
      int pixels = 0;
      std::printf("round %d  ours: %6.1f ms a pass\n", round + 1, Round(ours, true, pixels));
    }
    Application().Finalize();
    return 0;
  }
  auto qtSide = std::make_unique<QtSide>(set, ours.View(), pixelsPerNotch);
  QtSide& qt = *qtSide;
  qt.Pause();
  std::printf("%d smilies from %s; page %d x %d, document %d pixels high; Qt: %zu labels\n", kSmilies, source.c_str(),
              ours.View().ClientWidth(), ours.View().ClientHeight(), ours.View().GetDocumentHeight(), qt.Labels());

  std::vector<double> ourScroll, ourStill, qtScroll, qtStill, ourOwn, qtOwn, ratios;
  int ourPixels = 0, qtPixels = 0, ignored = 0;
  for (int round = 0; round < rounds; ++round) {
    // Each side's notches and then its animation alone, so that the two
    // times a difference is taken of lie close together.
    ourScroll.push_back(Round(ours, true, ourPixels));
    ourStill.push_back(Round(ours, false, ignored));
    qtScroll.push_back(Round(qt, true, qtPixels));
    qtStill.push_back(Round(qt, false, ignored));
    ourOwn.push_back(ourScroll.back() - ourStill.back());
    qtOwn.push_back(qtScroll.back() - qtStill.back());
    if (qtOwn.back() > 0) ratios.push_back(ourOwn.back() / qtOwn.back());
    std::printf("round %d  ours: %6.1f ms (%6.1f still)   Qt: %6.1f ms (%6.1f still)   own cost %5.1f / %5.1f = %.2f\n",
                round + 1, ourScroll.back(), ourStill.back(), qtScroll.back(), qtStill.back(), ourOwn.back(),
                qtOwn.back(), qtOwn.back() > 0 ? ourOwn.back() / qtOwn.back() : 0.0);
    std::fflush(stdout);
  }
  std::printf("\n%d wheel notches a pass, %d ms of event loop after each, animation running, %d passes a round, "
              "%d rounds per side; CPU ms per pass\n",
              kNotches, kNotchGapMs, kPasses, rounds);
  std::printf("%-52s %10s %10s\n", "", "ours", "Qt");
  std::printf("%-52s %10d %10d\n", "pixels scrolled", ourPixels, qtPixels);
  std::printf("%-52s %10.1f %10.1f\n", "median CPU ms, notches and animation", Median(ourScroll), Median(qtScroll));
  std::printf("%-52s %10.1f %10.1f\n", "median CPU ms, animation alone for as long", Median(ourStill),
              Median(qtStill));
  std::printf("%-52s %10.1f %10.1f\n", "the notches' own cost (median of the rounds)", Median(ourOwn),
              Median(qtOwn));
  if (Median(qtScroll) > 0)
    std::printf("ratio of CPU time, ours / Qt's: %.2f (at most 1.0 is the aim)\n", Median(ourScroll) / Median(qtScroll));
  // Each side's rounds run with the other side's animation paused, and its
  // own animation alone is taken away: what is left is the notches' own work.
  if (!ratios.empty()) {
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    std::printf("ratio of the notches' own cost, ours / Qt's: %.2f (median of the rounds; %.2f to %.2f)\n",
                Median(ratios), sorted.front(), sorted.back());
  }
  // Qt's widgets go before the application does.
  qtSide.reset();
  Application().Finalize();
  return 0;
}
