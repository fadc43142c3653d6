#pragma once
// The peak resident memory of a benchmark case. The kernel keeps one high-water mark for the
// whole process, so only the first case that asks gets its own peak; a later case in the same
// process would show the earlier ones' worst. Run each case in its own process
// (bench/windowed_run.sh) to measure each. The library runs a case several times (to find how
// many iterations fill its time), so the first case is known by its name and argument.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

namespace bench {

inline void ReportPeakMemory(benchmark::State& state, const char* benchmark) {
  static const std::string first = std::string(benchmark) + "/" + std::to_string(state.range(0));
  if (first != std::string(benchmark) + "/" + std::to_string(state.range(0))) {
    state.SetLabel("peak_rss_MB only for the first case of a process: run one case per process");
    return;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
