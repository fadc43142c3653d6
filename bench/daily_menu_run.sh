#!/usr/bin/env bash
# Whole-program check: the game reaches its menu scene and runs its frames as fast with a network
# clock that never answers as with no calendar at all. Times both with farm-bench, the silent
# clock's run (A) against a copy of the assets whose scene has no calendar (B).
#   bench/daily_menu_run.sh [GAME [SCENE]]   (defaults: build/release/stuntway, DailyRewards)
# Needs python3 for the silent listener.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/stuntway}")
scene=${2:-DailyRewards}
work=$(mktemp -d)
trap 'kill $listener 2>/dev/null || true; rm -rf "$work"' EXIT

# A listener that accepts connections and never answers (the kernel completes the handshake).
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -c "import socket, time; s=socket.socket(); s.bind(('127.0.0.1', $port)); s.listen(64); time.sleep(3600)" &
listener=$!
sleep 0.3

# The same assets with the calendar's placement swapped for an empty object of the same id.
cp -r assets "$work/assets"
sed -i 's#{"template": "templates/daily/DailyRewards.json", "id": "calendar"}#{"id": "calendar", "name": "NoCalendar", "children": [{"name": "Canvas"}]}#' \
  "$work/assets/scenes/$scene.json"
grep -q NoCalendar "$work/assets/scenes/$scene.json" || { echo "no calendar placement in $scene" >&2; exit 1; }

run="--headless --scene $scene --frames 1200"
farm-bench -n 10 --vs "$game $run --assets $work/assets --data-dir $work/b" -- \
  "$game" $run --world-clock "http://127.0.0.1:$port/api/time" --data-dir "$work/a"
