#!/usr/bin/env bash
# Under a compositing manager (xcompmgr) and with no window manager to activate it, the window
# must still reach the screen: its pixels are sampled from the root window, with no click.
# Usage: tests/install/run-compositing-test.sh BUILD_DIR   (pictures in BUILD_DIR/compositing-test/)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/headless-display.sh"
source "$here/checks.sh"
logs=$build/compositing-test
rm -rf "$logs"
mkdir -p "$logs"

app= compositor=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  kalvoran_stop_xvfb
}
trap cleanup EXIT
kalvoran_start_xvfb
xcompmgr >"$logs/xcompmgr.log" 2>&1 &
compositor=$!
sleep 0.5

env -u QT_QPA_PLATFORM "$build/bin/kalvoran-schach" >"$logs/program.log" 2>&1 &
app=$!
if ! window=$(kalvoran_main_window); then
  echo "FAIL - the window did not appear"
  exit 1
fi
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$logs/screen.png"
pixel() { convert "$logs/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
# The panel between the board's group box and the control panel, and the board's black frame.
panel=$(pixel $((X + 412)) $((Y + 200)))
frame=$(pixel $((X + 29)) $((Y + 46)))
check "the panel is on screen without a click ($panel)" "$([ "$panel" = 222,223,222 ]; echo $?)"
check "the board's frame is on screen without a click ($frame)" "$([ "$frame" = 0,0,0 ]; echo $?)"

[ $failures -eq 0 ]
