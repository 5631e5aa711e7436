#!/usr/bin/env bash
# Starts an installed program (through its link in bin/) on a private Xvfb display and checks
# what a user sees: the window with no start-up message, F1 opening the installed help in one
# viewer only, and Alt+B closing the program (and with it the viewer) at the first press.
# Usage: check-program.sh PROGRAM_LINK EXPECTED_HELP_FILE LOG_DIR
set -euo pipefail
program=${1:?program} help_file=${2:?help file} logs=${3:?log directory}
here=$(dirname "$0")
source "$here/../../scripts/headless-display.sh"
source "$here/checks.sh"
mkdir -p "$logs"

app=
cleanup() {
  if [ -n "$app" ]; then
    pkill -P "$app" 2>/dev/null || true # a viewer it started
    kill "$app" 2>/dev/null || true
  fi
  kalvoran_stop_xvfb
}
trap cleanup EXIT
kalvoran_start_xvfb

viewers() { pgrep -P "$app" -x xchm || true; }

env -u QT_QPA_PLATFORM "$program" >"$logs/program.log" 2>&1 &
app=$!
if ! window=$(kalvoran_main_window); then
  echo "FAIL - the window of $program did not appear"
  for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  on screen instead: \"$(xdotool getwindowname "$shown")\" $(xdotool getwindowgeometry "$shown" | grep Geometry)"
  done
  import -window root "$logs/no-window.png"
  cat "$logs/program.log"
  exit 1
fi
sleep 1
import -window root "$logs/started.png"
titled=$(xdotool search --onlyvisible --name '^Kalvoran - Schach$' | wc -l)
check "the window shows, with no start-up message ($titled window(s) titled Kalvoran - Schach)" \
  "$([ "$titled" -eq 1 ]; echo $?)"

xdotool windowfocus --sync "$window" key F1
for _ in $(seq 50); do [ -n "$(viewers)" ] && break; sleep 0.1; done
viewer=$(viewers)
arguments=
[ -n "$viewer" ] && arguments=$(tr '\0' ' ' <"/proc/$viewer/cmdline")
check "F1 starts the viewer with the installed help: $arguments" \
  "$([[ "$arguments" == *"xchm -c 4970 $help_file " ]]; echo $?)"
shown=1
[ -n "$viewer" ] && timeout 20 xdotool search --sync --onlyvisible --pid "$viewer" >/dev/null && shown=0
check "the viewer opens a window" $shown
sleep 1
import -window root "$logs/help.png"

xdotool windowfocus --sync "$window" key F1
sleep 1
check "F1 again starts no second viewer ($(viewers | wc -l) running)" "$([ "$(viewers)" = "$viewer" ]; echo $?)"

xdotool windowfocus --sync "$window" key alt+b
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
closed=1
if ! kill -0 "$app" 2>/dev/null; then
  closed=0
  app=
fi
check "one press of Alt+B closes the program" $closed
viewer_gone=1
[ -n "$viewer" ] && ! kill -0 "$viewer" 2>/dev/null && viewer_gone=0
check "the viewer ends with the program" $viewer_gone

[ $failures -eq 0 ]
