#!/usr/bin/env bash
# The dressed-level benchmark, one process per quality level (each its own peak memory), and the
# model load, under Xvfb with Mesa's software renderer.
#   bench/look_run.sh [BENCH]   (default: build/release/stuntway_bench, built with STUNTWAY_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$(realpath "${1:-build/release/stuntway_bench}")
bench/windowed_run.sh "$bench" BM_DressedLevelSixCars
"$bench" --benchmark_filter=BM_LoadAllModels 2>&1 | grep -E "BM_|Benchmark"
