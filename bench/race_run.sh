#!/usr/bin/env bash
# The race benchmark, as a whole process: the bot races the second race level (the player and
# five computer drivers) headless, start-up included, timed over several runs by farm-bench.
# Prints the game time of one race and, from the median wall time, how many times real time
# the race ran.
#   bench/race_run.sh [STUNTWAY] [FRAME_TIME]   (default: build/release/stuntway, 1/60 s frames)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/stuntway}")
frame=${2:-0.016666667}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(--headless --scene GamePlay --mode MULTIPLAYER --level 2 --bot --seed 7 --frames 20000
      --frame-time "$frame" --data-dir "$data")
game_s=$("$game" "${args[@]}" 2>/dev/null | sed -n 's/.*ran [0-9]* frames (\([0-9.]*\) s of game time).*/\1/p')
echo "race: $game_s s of game time, $frame s frames"
timing=$(farm-bench -n 9 --timeout 300 -- "$game" "${args[@]}")
echo "$timing" | grep -E "wall s|cpu s|peak"
wall=$(echo "$timing" | awk '/wall s/ {print $5}')
echo "real-time factor (game time / median wall time): $(awk -v g="$game_s" -v w="$wall" 'BEGIN {printf "%.0f", g / w}')x"
