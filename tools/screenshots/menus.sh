#!/usr/bin/env bash
# The README's pictures of the main menu and the settings window, in English and in Arabic: a new
# player's first visit (the profile window takes a name and a picture), the menu, then settings.
#   tools/screenshots/menus.sh [GAME]   (default: build/release/stuntway; under xvfb-run without a display)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/release/stuntway}")
out=$(pwd)/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for lang in English Arabic; do
  code=$([ "$lang" = English ] && echo en || echo ar)
  cat >"$work/$code.txt" <<STEPS
wait-for ProfileWindow/Panel/NameField 5
click ProfileWindow/Panel/NameField
key End
key Backspace 9
type Ada
click ProfileWindow/Panel/Avatars/Avatar2
click ProfileWindow/Panel/Save
wait 1.5
screenshot $out/main-menu-$code.png
wait 0.1
click MenuCanvas/SettingsBtn
wait 1
screenshot $out/settings-$code.png
wait 0.1
STEPS
  "$game" --scene MainMenu --skip-first-gameplay --language "$lang" --data-dir "$work/$code" \
    --ui-script "$work/$code.txt"
done
