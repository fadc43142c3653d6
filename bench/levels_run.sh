#!/usr/bin/env bash
# The bot plays every level of the gameplay scene back to back, headless, one process a level
# (the twelve career levels, then the races), in 0.02 s frames as fast as the machine goes, and
# the script prints each level's game time and, at the end, the total wall time, the total game
# time and how many times faster than real time that is.
#   bench/levels_run.sh [GAME]   (default: build/release/stuntway)
# Timed from outside with farm-bench: farm-bench -n 3 --timeout 600 -- bench/levels_run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/stuntway}")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
count() { python3 -c "import json,sys; c=next(c for o in json.load(open('assets/scenes/GamePlay.json'))['objects'] \
  if o.get('id')=='controller' for c in o['components'] if c['type']=='Kivo_GameController'); print(len(c[sys.argv[1]]))" "$1"; }
start=$(date +%s.%N)
game_time=0
for mode in CAREER MULTIPLAYER; do
  list=Levels
  [ $mode = MULTIPLAYER ] && list=multiplayerLevels
  for n in $(seq 1 "$(count $list)"); do
    out=$("$game" --headless --scene GamePlay --mode $mode --level "$n" --bot --seed 7 --frame-time 0.02 \
      --frames 9000 --data-dir "$profile" 2>/dev/null)
    t=$(sed -n 's/.*ran [0-9]* frames (\([0-9.]*\) s of game time).*/\1/p' <<<"$out")
    echo "$mode $n: $(grep -o 'outcome: [^,]*' <<<"$out" || echo 'no outcome'), $t s of game time"
    game_time=$(awk "BEGIN { print $game_time + $t }")
  done
done
wall=$(python3 -c "print(round($(date +%s.%N) - $start, 2))")
python3 -c "print(f'all levels: {$wall} s wall, {$game_time:.1f} s of game time, {$game_time / $wall:.0f}x real time')"
