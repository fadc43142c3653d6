#!/usr/bin/env bash
# Whole-program figures of the start-up and menu scenes, timed with farm-bench (quote the medians):
#  1. `stuntway --headless --frames 1`: from process start to the end of the first frame of the
#     first scene (the consent screen), all set-up included.
#  2. Each menu scene's first load in a process (files read and parsed, every object built and
#     started): the game started on the scene for two headless frames (A) against the same game
#     started on an empty scene (B); A - B is the cold load.
#  3. With xvfb-run on the machine: each menu in a 1280x720 window under the software renderer,
#     400 frames without waiting for the display; the game's own --stats line (the frame rate of
#     the later frames).
#   bench/menus_load_run.sh [GAME]   (default: build/release/stuntway)
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/stuntway}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== start-up to the first frame"
farm-bench -n 10 -- "$game" --headless --data-dir "$work/s" --frames 1

cp -r assets "$work/assets"
echo '{"name": "Empty", "objects": []}' >"$work/assets/scenes/Empty.json"
sed -i 's/"scenes": \[/"scenes": ["Empty", /' "$work/assets/scenes/build.json"

# The main menu's first arrival would send the run into a level: skipped, as on every later visit.
for scene in Consent SplashScreen MainMenu PlayerSelection Cars LevelSelection; do
  echo "== $scene"
  farm-bench -n 10 --vs "$game --headless --assets $work/assets --data-dir $work/b --scene Empty --frames 2 --skip-first-gameplay" -- \
    "$game" --headless --assets "$work/assets" --data-dir "$work/a" --scene "$scene" --frames 2 --skip-first-gameplay
done

command -v xvfb-run >/dev/null || exit 0
for scene in Consent SplashScreen MainMenu PlayerSelection Cars LevelSelection; do
  echo "== $scene in a window"
  rm -rf "$work/w"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene "$scene" --frames 400 --no-vsync --stats \
    --skip-first-gameplay --data-dir "$work/w" 2>&1 | grep 'frames per second'
done
