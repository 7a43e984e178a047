// A long session in the viewer's window (offscreen): refresh cycles and tab
// presses, with the animation running between them, on a 999-smiley set.
// Prints the resident memory after a warm-up and at the end, and the time of
// a refresh (median and spread), so that memory which a refresh or a tab
// press fails to give back shows as growth.
//
//   refresh_soak [--refreshes N] [--tabs N] [--warmup N] [--animate-ms N] [SET]
//
// SET is a folder holding Smilies_serv.txt and its pictures; without it the
// large sample set of 999 smilies is drawn into a temporary folder by
// quorix-make-samples. Each round is a click on "Refresh", the animation run
// for a while, a press on the next group's tab and the animation again; the
// rounds after the counts of one kind are used up do only the other.
//
// Exits 1 when the resident memory grew by 1 MiB or more from the warm-up to
// the end, or when an error box would have shown.

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/main_form.h"
#include "platform/controls.h"
#include "platform/testing/input.h"
#include "smilies/smilies_table.h"

namespace {

using namespace quorix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long kGrowthLimitKiB = 1024;

// Under AddressSanitizer freed memory waits in its quarantine before it is
// used again, so the resident memory grows by up to the quarantine's size
// without anything being kept: the growth is shown but not judged, and the
// exit tells of error boxes and (through LeakSanitizer) of leaks only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeGrowth = false;
#else
constexpr bool kJudgeGrowth = true;
#endif

struct TOptions {
  int Refreshes = 1000;
  int Tabs = 1000;
  int Warmup = 20;     // rounds before the first measure
  int AnimateMs = 20;  // message loop after each refresh and each tab press
  fs::path Set;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when not found.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// The process's peak resident memory so far, in KiB.
long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool ParseCount(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "Usage: refresh_soak [--refreshes N] [--tabs N] [--warmup N] [--animate-ms N] [SET]\n"
               "Refreshes (default 1000) and tab presses (default 1000) in the viewer's window\n"
               "offscreen, with the animation running; prints the resident memory after the\n"
               "warm-up rounds (default 20) and at the end, and the time of a refresh. SET is\n"
               "a folder with Smilies_serv.txt; without it a 999-smiley set is generated.\n");
  return 2;
}

// The generated set, removed at the end.
class TGeneratedSet {
 public:
  TGeneratedSet() {
    std::string pattern = (fs::temp_directory_path() / "quorix-refresh-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    const std::string command =
        std::string("'") + QUORIX_MAKE_SAMPLES + "' --smilies 999 '" + root_.string() + "' >/dev/null";
    ok_ = std::system(command.c_str()) == 0;
  }
  ~TGeneratedSet() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  bool Ok() const { return ok_; }
  const fs::path& Path() const { return root_; }

 private:
  fs::path root_;
  bool ok_ = false;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

int Soak(const TOptions& options) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication& application = Application();
  application.Initialize(0, nullptr);
  int errors = 0;
  application.OnException = [&errors](const Exception& e) {
    ++errors;
    std::fprintf(stderr, "refresh_soak: error box: %s\n", e.what());
  };
  auto& form = application.CreateForm<TfQuorixSmilies>();
  form.ShowOffScreen();
  application.RunFor(options.AnimateMs);
  if (DisplayState != Shown) {
    std::fprintf(stderr, "refresh_soak: the set is not shown (damaged or unreadable)\n");
    return 2;
  }
  // The animation runs only while the page can be seen.
  if (!form.rvSmilies->Viewable()) {
    std::fprintf(stderr, "refresh_soak: the group page cannot be seen, so nothing animates\n");
    return 2;
  }
  std::printf("set: %d smilies in %d groups, panel %d x %d\n", SmileyCount, GroupCount, PanelWidth, PanelHeight);

  std::vector<double> refreshMs;
  int refreshes = 0;
  int tabs = 0;
  // One round: a refresh (timed), animation, a tab press, animation.
  auto round = [&](bool count) {
    if (!count || refreshes < options.Refreshes) {
      const Clock::time_point start = Clock::now();
      SendClick(*form.Button1);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (count) {
        refreshMs.push_back(ms);
        ++refreshes;
      }
      application.RunFor(options.AnimateMs);
    }
    if (!count || tabs < options.Tabs) {
      if (GroupCount > 1) {
        // The middle of the next group's tab, as the strip divides its width.
        const int next = (form.ShownGroup() + 1) % GroupCount;
        const int w = form.imSmiliesGroups->Width() / GroupCount;
        SendMouseDown(*form.imSmiliesGroups, mbLeft, w * next + w / 2, form.imSmiliesGroups->Height() / 2);
      }
      if (count) ++tabs;
      application.RunFor(options.AnimateMs);
    }
  };

  for (int i = 0; i < options.Warmup; ++i) round(false);
  const long warmRss = StatusKiB("VmRSS");
  std::printf("after %d warm-up rounds: resident %ld KiB\n", options.Warmup, warmRss);
  std::fflush(stdout);

  const Clock::time_point soakStart = Clock::now();
  while (refreshes < options.Refreshes || tabs < options.Tabs) {
    round(true);
    const int done = std::max(refreshes, tabs);
    if (done % 100 == 0) {
      std::printf("  %d refreshes, %d tab presses: resident %ld KiB\n", refreshes, tabs, StatusKiB("VmRSS"));
      std::fflush(stdout);
    }
  }
  const double soakSeconds = std::chrono::duration<double>(Clock::now() - soakStart).count();
  const long endRss = StatusKiB("VmRSS");
  const long growth = endRss - warmRss;

  std::printf("after %d refreshes and %d tab presses (%.1f s): resident %ld KiB, peak %ld KiB\n", refreshes, tabs,
              soakSeconds, endRss, std::max(PeakKiB(), endRss));
  if (kJudgeGrowth) {
    std::printf("growth: %+ld KiB (limit %ld KiB)\n", growth, kGrowthLimitKiB);
  } else {
    std::printf("growth: %+ld KiB (not judged: AddressSanitizer keeps freed memory in its quarantine)\n", growth);
  }
  std::printf("refresh: median %.1f ms, 10%% %.1f ms, 90%% %.1f ms, max %.1f ms\n", Percentile(refreshMs, 0.5),
              Percentile(refreshMs, 0.1), Percentile(refreshMs, 0.9), Percentile(refreshMs, 1.0));
  if (errors > 0) std::printf("error boxes: %d\n", errors);
  return (kJudgeGrowth && growth >= kGrowthLimitKiB) || errors > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto count = [&](int& value) { return i + 1 < argc && ParseCount(argv[++i], value); };
    if (arg == "--refreshes") {
      if (!count(options.Refreshes)) return Usage();
    } else if (arg == "--tabs") {
      if (!count(options.Tabs)) return Usage();
    } else if (arg == "--warmup") {
      if (!count(options.Warmup)) return Usage();
    } else if (arg == "--animate-ms") {
      if (!count(options.AnimateMs)) return Usage();
    } else if (arg.starts_with("-") || !options.Set.empty()) {
      return Usage();
    } else {
      options.Set = arg;
    }
  }

  std::unique_ptr<TGeneratedSet> generated;
  if (options.Set.empty()) {
    generated = std::make_unique<TGeneratedSet>();
    if (!generated->Ok()) {
      std::fprintf(stderr, "refresh_soak: quorix-make-samples failed\n");
      return 2;
    }
    options.Set = generated->Path();
  }
  std::error_code error;
  const fs::path previous = fs::current_path();
  fs::current_path(options.Set, error);
  if (error) {
    std::fprintf(stderr, "refresh_soak: cannot change to %s: %s\n", options.Set.c_str(), error.message().c_str());
    return 2;
  }
  const int status = Soak(options);
  Application().Finalize();
  fs::current_path(previous, error);
  return status;
}
