#!/usr/bin/env bash
# Games kept and shared, driven through the real program under Xvfb with xdotool: a game saved
# with Ctrl+S, a new game, the file opened with Ctrl+O shows the same move list and board; the
# same file given on the command line; and a program killed with SIGKILL in the middle of a
# game, started again, continues the last game with every move.
# Usage: tests/e2e/run-games-e2e.sh BUILD_DIR   (screenshots land in BUILD_DIR/e2e-games/)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
program=$build/bin/kalvoran-schach
shots=$build/e2e-games
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data  # where the program keeps the last game

source "$(dirname "$0")/support.sh"
kalvoran_start_xvfb
unset QT_QPA_PLATFORM  # a real X window, whatever the test run around us uses
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kalvoran_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

start() { # [PGN file]
  "$program" "$@" >>"$shots/program.log" 2>&1 &
  app=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kalvoran - Schach$' | head -1)
  if [ -z "$window" ]; then
    echo "FAIL - the program's window did not appear"; cat "$shots/program.log"; exit 1
  fi
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the client area
  origin_x=$((X + 48))  # the squares: window + group box (8, 25) + board (16, 16) + frame 24
  origin_y=$((Y + 65))
}
quit() {
  xdotool windowfocus --sync "$window" key Escape
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  app=
}
# The move list (ListBox1: group box (416, 202), list (10, 20), 308 × 73) and the 320 × 320
# squares, cut from a screenshot; the pointer is parked away from both first.
shoot() {
  xdotool mousemove --sync $((X + 700)) $((Y + 470))
  sleep 0.3
  import -window root "$shots/$1.png"
  convert "$shots/$1.png" -crop 308x73+$((X + 426))+$((Y + 222)) +repage "$shots/$1-list.png"
  convert "$shots/$1.png" -crop 320x320+$origin_x+$origin_y +repage "$shots/$1-board.png"
}
same() { # shot, shot, part (list or board)
  [ "$(compare -metric AE "$shots/$1-$3.png" "$shots/$2-$3.png" null: 2>&1 || true)" = 0 ]
}
answer_file_dialog() { # title, path
  local dialog
  dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  sleep 1
}
click_new() { xdotool mousemove --sync $((X + 416 + 104 + 32)) $((Y + 358 + 24 + 12)) click 1; sleep 0.5; }

saved=$work/partie.pgn
start
shoot fresh
for move in "e2 e4" "e7 e5" "g1 f3" "b8 c6"; do drag $move; done
shoot played
check "four moves make four lines in the list" "$(same fresh played list; [ $? -ne 0 ]; echo $?)"

xdotool windowfocus --sync "$window" key ctrl+s
answer_file_dialog "Partie speichern unter" "$saved"
check "Ctrl+S writes the game to the chosen file" "$(grep -q '1. e4 e5 2. Nf3 Nc6' "$saved"; echo $?)"

click_new
shoot new-game
check "a new game empties the list" "$(same new-game fresh list; echo $?)"

xdotool windowfocus --sync "$window" key ctrl+o
answer_file_dialog "Partie öffnen" "$saved"
shoot opened
check "the opened game shows the same move list" "$(same opened played list; echo $?)"
check "the opened game shows the same board" "$(same opened played board; echo $?)"
quit

start "$saved"
sleep 1
shoot command-line
check "a file named on the command line is opened at start" "$(same command-line played list; echo $?)"
check "... with the same board" "$(same command-line played board; echo $?)"

# Killed in the middle of a game: nothing written at close, yet every move is kept.
click_new
for move in "d2 d4" "d7 d5" "c2 c4" "e7 e6" "b1 c3"; do drag $move; done
shoot before-kill
kill -KILL "$app"
wait "$app" 2>/dev/null || true
app=
start
shoot restarted
check "after a kill the program starts with a fresh game" "$(same restarted fresh list; echo $?)"
xdotool windowfocus --sync "$window" key alt+p
sleep 0.5
xdotool key l
sleep 1
shoot continued
check "\"Letzte Partie fortsetzen\" brings back every move" "$(same continued before-kill list; echo $?)"
check "... and the board as it was" "$(same continued before-kill board; echo $?)"
quit

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
