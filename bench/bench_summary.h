#pragma once
// A console reporter that also keeps every run's processor time by name, so
// that the two sides of each measurement, named NAME_Ours and NAME_Qt, can be
// set side by side at the end: the median of each and ours divided by Qt's.
// Processor time, as the machine is shared and wall time also counts whatever
// else ran meanwhile; both sides run on one thread.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorix::bench {

class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  // A reporter of our own does not get the colour flag applied; colour only on a terminal.
  SideBySideReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double microseconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      times_[name].push_back(microseconds);
    }
  }

  // Titles: {name without the side, what it measures}; the pairs not named
  // there follow under their own names.
  void PrintSummary(const std::vector<std::pair<std::string, std::string>>& titles = {}) {
    std::printf("\nMedian CPU time (us per operation); ratio = ours / Qt (below 1: ours is faster)\n");
    std::printf("%-36s %14s %14s %8s\n", "", "ours", "Qt", "ratio");
    std::vector<std::pair<std::string, std::string>> rows = titles;
    for (const auto& [name, times] : times_) {
      const std::size_t at = name.rfind("_Ours");
      if (at == std::string::npos || at + 5 != name.size()) continue;
      const std::string base = name.substr(0, at);
      if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == base; }))
        rows.emplace_back(base, base);
    }
    for (const auto& [name, title] : rows) {
      const double ours = Median(name + "_Ours");
      const double qt = Median(name + "_Qt");
      if (ours <= 0 || qt <= 0) continue;  // filtered out
      std::printf("%-36s %14.1f %14.1f %8.2f\n", title.c_str(), ours, qt, ours / qt);
    }
  }

 private:
  double Median(const std::string& name) const {
    auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }

  std::map<std::string, std::vector<double>> times_;
};

}  // namespace quorix::bench
