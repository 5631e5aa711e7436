#!/usr/bin/env bash
# Drives the real program under Xvfb with X pointer and key events (xdotool) and checks after
# each step what a user sees: the board, the move list, the status line and the messages as a
# screen reader reads them (shown.py, over AT-SPI on a private session bus), pixel samples at
# square centres, and the board's labels against the same labels of the unturned board.
# Usage: tests/e2e/run-e2e.sh BUILD_DIR   (screenshots land in BUILD_DIR/e2e/)
set -euo pipefail
# A session bus of our own, on which the accessibility bus starts when first asked for.
if [ -z "${KALVORAN_E2E_BUS:-}" ]; then KALVORAN_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"; fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
build=$(cd "${1:?build directory}" && pwd)
program=$build/bin/kalvoran-schach
shots=$build/e2e
mkdir -p "$shots"
rm -f "$shots"/*.png

export XDG_DATA_HOME=$(mktemp -d)  # no games of other runs offered at start
export XDG_CONFIG_HOME=$XDG_DATA_HOME  # and none of the machine's own settings
source "$(dirname "$0")/support.sh"
kalvoran_start_xvfb
unset QT_QPA_PLATFORM  # a real X window, whatever the test run around us uses
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kalvoran_stop_xvfb
  rm -rf "$XDG_DATA_HOME"
}
trap cleanup EXIT

"$program" >"$shots/program.log" 2>&1 &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kalvoran - Schach$' | head -1)
if [ -z "$window" ]; then
  echo "FAIL - the program's window did not appear"; cat "$shots/program.log"; exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the client area
# Squares: window + group box (8, 25) + board (16, 16) + frame 24; 40 pixels each.
origin_x=$((X + 48))
origin_y=$((Y + 65))
shoot() { import -window root "$shots/$1.png"; }
pixel() { # shot, x, y -> "r,g,b"
  convert "$shots/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}
pixel_at() { local xy; xy=$(square_centre "$2"); pixel "$1" ${xy% *} ${xy#* }; }
click() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.5; }
light=192,192,192  # an empty light square
# The rank digits left of the board and the file letters below it, one picture per row or file.
label_cells() { # shot
  local i
  for i in 0 1 2 3 4 5 6 7; do
    convert "$shots/$1.png" -crop 24x40+$((origin_x - 24))+$((origin_y + i * 40)) +repage "$shots/$1-rank$i.png"
    convert "$shots/$1.png" -crop 40x24+$((origin_x + i * 40))+$((origin_y + 320)) +repage "$shots/$1-file$i.png"
  done
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

shoot start
check "start position: e2 holds a piece" "$([ "$(pixel_at start e2)" != $light ]; echo $?)"
sees "start: e2 is read as a white pawn" "e2, weißer Bauer" cell e2
sees "start: e8 is read as the black king" "e8, schwarzer König" cell e8
sees "start: the move list is empty" "" moves
sees "start: the status line is empty" "" status

drag e2 e4
shoot after-e2e4
check "a person drags e2-e4: e2 is empty" "$([ "$(pixel_at after-e2e4 e2)" = $light ]; echo $?)"
check "a person drags e2-e4: the piece is on e4" "$([ "$(pixel_at after-e2e4 e4)" != $light ]; echo $?)"
sees "... e2 is read as empty" "e2, leer" cell e2
sees "... e4 is read as a white pawn" "e4, weißer Bauer" cell e4
sees "... the move list holds the move" "1. Weiß: e2 nach e4" moves

drag d2 d5
shoot refused-d2d5
check "a refused drag puts the piece back on d2" "$([ "$(pixel_at refused-d2d5 d2)" != $light ]; echo $?)"
check "a refused drag leaves d5 empty" "$([ "$(pixel_at refused-d2d5 d5)" = $light ]; echo $?)"
sees "... d2 is still read as a white pawn" "d2, weißer Bauer" cell d2
sees "... the move list is unchanged" "1. Weiß: e2 nach e4" moves

# "&Neu", then fool's mate: the mate message appears.
click $((X + 416 + 104 + 32)) $((Y + 358 + 24 + 12))
for move in "f2 f3" "e7 e5" "g2 g4" "d8 h4"; do drag $move; done
sleep 0.5
shoot mate-message
message=$(xdotool search --onlyvisible --name '^Informationen$' | head -1 || true)
check "mate is announced in a message box" "$([ -n "$message" ]; echo $?)"
sees "... which says \"Schach Matt!\"" "Schach Matt!" message
[ -n "$message" ] && xdotool windowfocus --sync "$message" key Return
sleep 0.5
sees "... the move list holds the four moves" "$(printf '1. Weiß: f2 nach f3\n1. Schwarz: e7 nach e5\n2. Weiß: g2 nach g4\n2. Schwarz: d8 nach h4')" moves
sees "... the status line keeps \"Schach!\"" "Schach!" status
sees "... the queen is read on h4" "h4, schwarze Dame" cell h4

# "Computer" for Black: the radio group's second item (a new game starts).
click $((X + 416 + 7 + 18)) $((Y + 25 + 16 + 45))
drag e2 e4
sleep 3
shoot engine-answered
changed=0
for square in a7 b7 c7 d7 e7 f7 g7 h7 b8 g8; do
  [ "$(pixel_at engine-answered $square)" != "$(pixel_at start $square)" ] && changed=$((changed + 1))
done
check "the engine answers for Black ($changed black squares changed)" "$([ $changed -ge 1 ]; echo $?)"
answer=$(shown moves 2>&1 | sed -n 2p || true)
check "... and its move is in the move list ($answer)" "$([[ "$answer" == "1. Schwarz: "?[1-8]" nach "?[1-8] ]]; echo $?)"

# "Weiß oben": the top-left square now shows h1, a white rook, where a black rook stood.
click $((X + 416 + 12 + 8)) $((Y + 118 + 20 + 8))
shoot white-on-top
top_left_before=$(pixel start $((origin_x + 20)) $((origin_y + 26)))
top_left_after=$(pixel white-on-top $((origin_x + 20)) $((origin_y + 26)))
check "Weiß oben turns the picture ($top_left_before -> $top_left_after)" "$([ "$top_left_before" != "$top_left_after" ]; echo $?)"
first_cell=$(shown cells 2>&1 | head -1 || true)
check "... the first cell read is h1 now ($first_cell)" "$([ "${first_cell%%,*}" = h1 ]; echo $?)"
# The labels turn with the board: row i shows the digit that row 7 − i showed, file i the letter
# of file 7 − i, drawn alike.
label_cells start
label_cells white-on-top
turned=0
for i in 0 1 2 3 4 5 6 7; do
  same_picture "$shots/white-on-top-rank$i.png" "$shots/start-rank$((7 - i)).png" || turned=1
  same_picture "$shots/white-on-top-file$i.png" "$shots/start-file$((7 - i)).png" || turned=1
done
check "... the rank digits and file letters turn with it" $turned

# Back to White at the bottom; "Computer" for White as well, then "&Start".
click $((X + 416 + 12 + 8)) $((Y + 118 + 20 + 8))
click $((X + 416 + 175 + 18)) $((Y + 25 + 16 + 45))
xdotool mousemove --sync $((X + 416 + 104 + 32)) $((Y + 358 + 24 + 12)) click 1
sleep 0.3
shoot computer-game
xdotool click 1  # "&Stop"
sleep 0.5
# Had the game already ended, its message waits for "OK".
for box in $(xdotool search --onlyvisible --name '^Informationen$' || true); do
  xdotool windowfocus --sync "$box" key Return
  sleep 0.3
done
changed=0
for square in e2 d2 g1 b1 e7 d7 g8 b8 c2 c7 f2 f7; do
  [ "$(pixel_at computer-game $square)" != "$(pixel_at start $square)" ] && changed=$((changed + 1))
done
check "both computers play after Start ($changed squares changed)" "$([ $changed -ge 2 ]; echo $?)"
played=$(shown moves 2>/dev/null | wc -l || true)
check "... and their moves are in the move list ($played)" "$([ "$played" -ge 2 ]; echo $?)"

xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then status=1; else status=0; app=; fi
check "Escape closes the program within 5 seconds" $status

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
