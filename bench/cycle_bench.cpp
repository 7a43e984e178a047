// The viewer's whole cycle against set size: large sets of 100, 300 and 999
// smilies drawn by `quorix-make-samples --smilies N` into a temporary
// directory at start. For each size, in one run:
//
//   BM_BuildPackage      the builder packs the list and its pictures
//   BM_ReadPackage       the reader reads the package into the smilies table
//   BM_ShowGroup         ShowGroup(0): copies, Format, and the first paint
//   BM_TabPress          a press on the second tab (ShowGroup(1) and its paint)
//   BM_ScrollUnit        one vertical unit down or up, and the paint of the band
//   BM_BareDecode        the yardstick: the same pictures, already in memory,
//                        decoded by giflib (DGifSlurp) and libjpeg-turbo (whole
//                        image to RGB), nothing else
//   BM_ViewerProcess     the viewer as a program, `quorix-smilies --dir SET
//                        --screenshot FILE`, start to exit
//   BM_BareDecodeProcess the program bare_decode: reads the set's picture
//                        files and decodes them as above, loading nothing else
//
// The two process benchmarks report the process's peak resident memory
// (counter peak_rss_mib, as GNU time measures it), so time and peak memory
// can be plotted against set size from the JSON output (bench/plot_cycle.py):
//
//   cycle_bench --benchmark_out=cycle.json --benchmark_out_format=json
//
// For hyperfine, the bare decode alone is `bare_decode DIR`.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "bench/bare_decode.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "smilies/package_builder.h"
#include "smilies/package_reader.h"
#include "smilies/smilies_table.h"

extern char** environ;

namespace {

using namespace quorix;
using bench::BareDecode;
using bench::ReadPictures;
using bench::TPictureFile;
namespace fs = std::filesystem;

constexpr int kSizes[] = {100, 300, 999};

// --------------------------------------------------------------- the sets

class TSets {
 public:
  TSets() {
    std::string pattern = (fs::temp_directory_path() / "quorix-cycle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    for (int n : kSizes) {
      const fs::path dir = root_ / std::to_string(n);
      const std::string command = std::string("'") + QUORIX_MAKE_SAMPLES + "' --smilies " + std::to_string(n) +
                                  " '" + dir.string() + "' >/dev/null";
      if (std::system(command.c_str()) != 0) std::abort();
      dirs_[n] = dir;
    }
  }
  ~TSets() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(root_, ignored);
  }
  const fs::path& Dir(int n) const { return dirs_.at(n); }
  // Makes set n the working directory, where the builder reads the list.
  void Enter(int n) const { fs::current_path(Dir(n)); }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
  std::map<int, fs::path> dirs_;
};

TSets& Sets() {
  static TSets sets;
  return sets;
}

TfQuorixSmilies& Form() {
  static TfQuorixSmilies* form = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Sets().Enter(kSizes[0]);
    return &Application().CreateForm<TfQuorixSmilies>();
  }();
  return *form;
}

// The viewer's state after a refresh of set n, without timing it.
void Refresh(int n) {
  TfQuorixSmilies& form = Form();
  Sets().Enter(n);
  form.Button1Click(form.Button1);
  form.rvSmilies->Update();
}

void Paint(TfQuorixSmilies& form) {
  form.rvSmilies->Invalidate();
  form.rvSmilies->Update();
}

// ------------------------------------------------------------ in process

void BM_BuildPackage(benchmark::State& state) {
  Form();
  Sets().Enter(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BuildSmiliesPackage());
  state.counters["package_bytes"] = static_cast<double>(SmiliesPackage.size());
}

void BM_ReadPackage(benchmark::State& state) {
  Form();
  Sets().Enter(static_cast<int>(state.range(0)));
  BuildSmiliesPackage();
  const RawByteString package = SmiliesPackage;
  for (auto _ : state) {
    state.PauseTiming();
    SmiliesPackage = package;  // reading takes the header out of the store
    state.ResumeTiming();
    ReadSmiliesPackage();
  }
  state.counters["smilies"] = SmileyCount;
}

void BM_ShowGroup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Refresh(n);
  TfQuorixSmilies& form = Form();
  for (auto _ : state) {
    form.ShowGroup(0);
    form.rvSmilies->Update();
  }
  state.counters["items"] = form.rvSmilies->GetLineCount();
}

void BM_TabPress(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Refresh(n);
  TfQuorixSmilies& form = Form();
  const int tab = form.imSmiliesGroups->Width() / GroupCount;
  for (auto _ : state) {
    form.imSmiliesGroupsMouseDown(form.imSmiliesGroups, mbLeft, {}, tab + tab / 2, 9);
    form.rvSmilies->Update();
  }
  state.counters["items"] = form.rvSmilies->GetLineCount();
}

void BM_ScrollUnit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Refresh(n);
  TfQuorixSmilies& form = Form();
  Paint(form);
  bool down = true;
  for (auto _ : state) {
    form.rvSmilies->SetVScrollPos(form.rvSmilies->VPos() + (down ? 1 : -1));
    form.rvSmilies->Update();
    down = !down;
  }
}

void BM_BareDecode(benchmark::State& state) {
  const std::vector<TPictureFile> files = ReadPictures(Sets().Dir(static_cast<int>(state.range(0))));
  long long pixels = 0;
  for (auto _ : state) pixels = BareDecode(files);
  state.counters["decoded_pixels"] = static_cast<double>(pixels);
}

// ------------------------------------------------------------- processes

// Runs the program to its end under GNU time, which reports the program's
// peak resident memory. (The peak of a child spawned straight from here
// would start at this process's own: the kernel carries the peak of the
// memory a process had before exec over into it.) In KiB; -1 on failure.
long RunProcess(const std::vector<std::string>& program) {
  const std::string report = (Sets().Root() / "peak-rss.txt").string();
  std::vector<std::string> args = {"/usr/bin/time", "-f", "%M", "-o", report};
  args.insert(args.end(), program.begin(), program.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  std::string text;
  if (ReadWholeFile(report, text) != ReadFileResult::Ok) return -1;
  return std::atol(text.c_str());
}

void ReportProcess(benchmark::State& state, const std::vector<std::string>& args) {
  long peak = 0;
  for (auto _ : state) {
    const long rss = RunProcess(args);
    if (rss < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    peak = std::max(peak, rss);
  }
  state.counters["peak_rss_mib"] = static_cast<double>(peak) / 1024.0;
}

void BM_ViewerProcess(benchmark::State& state) {
  const fs::path dir = Sets().Dir(static_cast<int>(state.range(0)));
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ReportProcess(state, {QUORIX_VIEWER, "--dir", dir.string(), "--screenshot", (Sets().Root() / "shot.png").string()});
}

void BM_BareDecodeProcess(benchmark::State& state) {
  const fs::path dir = Sets().Dir(static_cast<int>(state.range(0)));
  ReportProcess(state, {QUORIX_BARE_DECODE, dir.string()});
}

void SetSizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->ArgName("smilies")->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BuildPackage)->Apply(SetSizes);
BENCHMARK(BM_ReadPackage)->Apply(SetSizes);
BENCHMARK(BM_ShowGroup)->Apply(SetSizes);
BENCHMARK(BM_TabPress)->Apply(SetSizes);
BENCHMARK(BM_ScrollUnit)->Apply(SetSizes);
BENCHMARK(BM_BareDecode)->Apply(SetSizes);
BENCHMARK(BM_ViewerProcess)->Apply(SetSizes)->UseRealTime();
BENCHMARK(BM_BareDecodeProcess)->Apply(SetSizes)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  Application().Finalize();
  return 0;
}
