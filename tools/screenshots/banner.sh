#!/usr/bin/env bash
# The README's pictures of the showroom and the level screen while a banner shows: a new player's
# walk with the ad stand-ins (consent, the language, the main menu, where the banner appears,
# the showroom, the career's level screen).
#   tools/screenshots/banner.sh [GAME]   (default: build/release/stuntway; under xvfb-run without a display)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/release/stuntway}")
out=$(pwd)/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/walk.txt" <<STEPS
wait-for Canvas/Consent/Dialog/Panel/Accept 5
click Canvas/Consent/Dialog/Panel/Accept
wait-scene SplashScreen 10
wait-for LanguagePanel/Panel/Grid/English 10
click LanguagePanel/Panel/Grid/English
wait-scene MainMenu 10
wait-for ProfileWindow/Panel/Save 5
click ProfileWindow/Panel/Save
wait 1.5
click MenuCanvas/CarsBtn
wait-scene Cars 10
wait 2
screenshot $out/showroom-banner.png
wait 0.1
click Showroom/Canvas/PlayButtons/CareerBtn
wait-scene LevelSelection 15
wait 5
screenshot $out/level-screen-banner.png
wait 0.1
STEPS
# Short ads, so that the interstitial the level screen's way in brings is over by its picture.
"$game" --skip-first-gameplay --quality 2 --data-dir "$work/data" --ui-script "$work/walk.txt" \
  --ads-sim "interstitial.duration=1,interstitial.latency=0.2,rewarded.duration=2,rewarded.latency=0.3"
