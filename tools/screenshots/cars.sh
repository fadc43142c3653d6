#!/usr/bin/env bash
# The README's pictures of the showroom with two cars of different families (the Cyber Truck, a
# pickup, and the Hornet, an off-road buggy) and of a truck and a buggy driving career level 2.
#   tools/screenshots/cars.sh [GAME]   (default: build/release/stuntway; under xvfb-run without a display)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/release/stuntway}")
out=$(pwd)/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

next() { for _ in $(seq "$1"); do echo "click Showroom/Canvas/NextBtn"; done; }
{
  next 1
  echo "wait 1.5"
  echo "screenshot $out/showroom-cyber-truck.png"
  next 14
  echo "wait 1.5"
  echo "screenshot $out/showroom-hornet.png"
  echo "wait 0.1"
} >"$work/showroom.txt"
"$game" --scene Cars --skip-first-gameplay --quality 2 --data-dir "$work/showroom" --ui-script "$work/showroom.txt"

for car in 5:truck 3:buggy; do
  "$game" --scene GamePlay --bot --mode CAREER --level 2 --car "${car%:*}" --quality 2 --data-dir "$work/${car#*:}" \
    --screenshot "$out/driving-${car#*:}.png" --frames 200
done
