#!/usr/bin/env bash
# Games kept and shared, driven through the real program under Xvfb with xdotool: a game saved
# with Ctrl+S, a new game, the file opened with Ctrl+O shows the same move list and board; the
# same file given on the command line; a program killed with SIGKILL in the middle of a game,
# started again, continues the last game with every move; a game saved at the computer's turn
# is opened and the computer moves, also when an external engine plays it; a data folder that
# cannot be written leaves play going; and
# two windows at once keep two games.
# The move lists and the game list are also read as a screen reader reads them (shown.py).
# Usage: tests/e2e/run-games-e2e.sh BUILD_DIR   (screenshots land in BUILD_DIR/e2e-games/)
set -euo pipefail
# A session bus of our own, on which the accessibility bus starts when first asked for.
if [ -z "${KALVORAN_E2E_BUS:-}" ]; then KALVORAN_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"; fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
build=$(cd "${1:?build directory}" && pwd)
program=$build/bin/kalvoran-schach
shots=$build/e2e-games
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data  # where the program keeps the last game
export XDG_CONFIG_HOME=$work/config  # the user's settings: none of the machine's own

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
  window=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$app" --name '^Kalvoran - Schach$' | head -1)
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
four_moves=$(printf '1. Weiß: e2 nach e4\n1. Schwarz: e7 nach e5\n2. Weiß: g1 nach f3\n2. Schwarz: b8 nach c6')
sees "... read as the four moves" "$four_moves" moves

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
sees "... and its moves are read as played" "$four_moves" moves
sees "... with the knight read on c6" "c6, schwarzer Springer" cell c6

# A file of two games: the game list names each game's players, date and result, and the game
# chosen is the one shown.
two=$work/zwei.pgn
printf '[White "Anna"]\n[Black "Bert"]\n[Date "2026.01.02"]\n[Result "1-0"]\n\n1. e4 e5 1-0\n\n' >"$two"
printf '[White "Carla"]\n[Black "Dirk"]\n[Date "2026.01.03"]\n[Result "0-1"]\n\n1. d4 d5 0-1\n' >>"$two"
xdotool windowfocus --sync "$window" key ctrl+o
answer_file_dialog "Partie öffnen" "$two"
list=$(timeout 10 xdotool search --sync --onlyvisible --name '^Partie wählen$' | head -1 || true)
check "a file of two games asks which one" "$([ -n "$list" ]; echo $?)"
sees "... naming both games' players, date and result" \
  "$(printf 'Anna | Bert | 2026.01.02 | 1-0\nCarla | Dirk | 2026.01.03 | 0-1')" gamelist
[ -n "$list" ] && xdotool windowfocus --sync "$list" key Down Return
sleep 1
sees "... and the second game chosen is shown" "$(printf '1. Weiß: d2 nach d4\n1. Schwarz: d7 nach d5')" moves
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

# Saved while the computer was to move: opened, the computer moves by itself.
kept_games=$XDG_DATA_HOME/"Kalvoran - Schach"/automatisch-gespeichert
newest_kept() { ls -t "$kept_games"/partie-*.pgn | head -1; }
computer=$work/computer.pgn
printf '[White "Mensch"]\n[Black "Computer (Stufe 1)"]\n\n1. e4 *\n' >"$computer"
start "$computer"
for _ in $(seq 50); do grep -qE '^1\. e4 [a-hNBRQKO]' "$(newest_kept)" && break; sleep 0.2; done
check "a game opened at the computer's turn: the computer moves" "$(grep -qE '^1\. e4 [a-hNBRQKO]' "$(newest_kept)"; echo $?)"
quit

# An external UCI engine chosen as the opponent (Debian's Stockfish, else our own kalvoran-uci)
# answers like the built-in engine, and its move is kept.
engine=/usr/games/stockfish
[ -x "$engine" ] || engine=$build/bin/kalvoran-uci
mkdir -p "$XDG_CONFIG_HOME/kalvoran"
printf '[gegner]\nart=uci\nprogramm=%s\nelo=1500\n' "$engine" >"$XDG_CONFIG_HOME/kalvoran/schach.ini"
start "$computer"
for _ in $(seq 50); do grep -qE '^1\. e4 [a-hNBRQKO]' "$(newest_kept)" && break; sleep 0.2; done
shoot external-engine
check "an external engine ($engine) answers in the window" "$(grep -qE '^1\. e4 [a-hNBRQKO]' "$(newest_kept)"; echo $?)"
quit
rm "$XDG_CONFIG_HOME/kalvoran/schach.ini"

# Two windows at once: each keeps its own game, neither overwrites the other.
before=$(ls "$kept_games" | wc -l)
start
first=$app first_window=$window
xdotool windowmove --sync "$window" 0 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$((X + 48)) origin_y=$((Y + 65))
drag h2 h3
start
xdotool windowmove --sync "$window" 260 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$((X + 48)) origin_y=$((Y + 65))
drag a2 a3
shoot two-windows
check "two windows keep two games" "$([ "$(ls "$kept_games" | wc -l)" -eq $((before + 2)) ]; echo $?)"
check "... each with its own move" "$(grep -lq '^1\. h3 \*' "$kept_games"/*.pgn && grep -lq '^1\. a3 \*' "$kept_games"/*.pgn; echo $?)"
quit
app=$first window=$first_window
quit

# A data folder that cannot be written (a file stands where the folder should be, which stops
# root as well): the move is played all the same, and the program goes on.
export XDG_DATA_HOME=$work/blocked
mkdir -p "$XDG_DATA_HOME/Kalvoran - Schach"
touch "$XDG_DATA_HOME/Kalvoran - Schach/automatisch-gespeichert"
start
shoot blocked-fresh
drag e2 e4
drag e7 e5
shoot blocked-played
check "without a writable folder the moves are played" "$(same blocked-fresh blocked-played list; [ $? -ne 0 ]; echo $?)"
check "... and the program keeps running" "$(kill -0 "$app"; echo $?)"
quit

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
