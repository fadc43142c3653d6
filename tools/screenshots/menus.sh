#!/usr/bin/env bash
# The README's pictures of the main menu and the settings window, in English and in Arabic: a new
# player's first visit (the daily calendar closed, the profile window takes a name and a picture),
# the menu, then settings. A world clock on the loopback answers the calendar, so that the menu
# shows its gift button.
#   tools/screenshots/menus.sh [GAME]   (default: build/release/stuntway; under xvfb-run without a display)
# Needs python3 for the clock.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/release/stuntway}")
out=$(pwd)/docs/screenshots
work=$(mktemp -d)
trap 'kill $clock 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 - "$port" <<'CLOCK' &
import datetime, http.server, json, sys
class Clock(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%f+00:00")
        body = json.dumps({"datetime": now}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Clock).serve_forever()
CLOCK
clock=$!
sleep 0.5

for lang in English Arabic; do
  code=$([ "$lang" = English ] && echo en || echo ar)
  cat >"$work/$code.txt" <<STEPS
wait-for DailyRewards/Canvas/Panel/CloseWindow 10
click DailyRewards/Canvas/Panel/CloseWindow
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
    --world-clock "http://127.0.0.1:$port/" --ui-script "$work/$code.txt"
done
