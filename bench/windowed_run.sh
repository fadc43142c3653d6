#!/usr/bin/env bash
# Windowed benchmarks, each quality level in a process of its own, so that each reports its own
# peak memory (the kernel keeps one high-water mark a process), under Xvfb with Mesa's software
# renderer.
#   bench/windowed_run.sh [BENCH [CASE...]]   (default: build/release/stuntway_bench, built with
#                                            STUNTWAY_BENCH=ON; BM_TestTrackEightCars and
#                                            BM_DressedLevelSixCars)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$(realpath "${1:-build/release/stuntway_bench}")
shift || true
cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=(BM_TestTrackEightCars BM_DressedLevelSixCars)
for c in "${cases[@]}"; do
  for q in 0 1 2; do
    xvfb-run -a -s "-screen 0 1280x720x24" "$bench" --benchmark_filter="$c/$q/" \
      --benchmark_counters_tabular=true 2>&1 | grep -E "BM_|Benchmark"
  done
done
