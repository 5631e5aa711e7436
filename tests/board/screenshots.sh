#!/usr/bin/env bash
# Screenshots of the board in a real X server (Xvfb): labels on, turned and not, after two moves
# drawn without a toolkit repaint, and a short game against the computer played with the real
# pointer (xdotool): a piece in the middle of a drag, the computer's answer in the middle of its
# slide (taken from outside with ImageMagick's import, and from inside the slide by the program),
# a piece dragged off the squares and put back by Escape, and the board afterwards.
# Usage: tests/board/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail

if [ "${1:-}" = "--play-inside" ]; then
  # Runs inside the X server that the outer call started.
  build=$2
  out=$3
  coords=$(mktemp)
  trap 'rm -f "$coords"' EXIT
  "$build/bin/board-screenshot" "$out/play-end.png" --play 10 --delay 25 \
    --frame 40 "$out/slide-frame-inside.png" >"$coords" &
  pid=$!
  for _ in $(seq 100); do grep -q '^ready' "$coords" && break; sleep 0.1; done
  at() { awk -v sq="$1" '$1 == sq { print $2, $3 }' "$coords"; }
  read -r x2 y2 < <(at e2)
  read -r x4 y4 < <(at e4)
  xdotool mousemove "$x2" "$y2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove "$x2" $((y2 - 15))
  sleep 0.1
  # Halfway between e3 and e4, a little to the right: the piece hangs over two squares.
  xdotool mousemove $((x4 + 9)) $(((y2 + y4) / 2 - 20))
  sleep 0.5
  import -window root "$out/drag.png"
  xdotool mousemove "$x4" "$y4"
  sleep 0.2
  xdotool mouseup 1
  # The computer answers at once (depth 1); its pawn slides 81 pixels at 26 ms or more each.
  sleep 0.8
  import -window root "$out/slide.png"
  # When the slide is over: a knight dragged off the squares, half over the frame and half over
  # the window, then Escape puts it back.
  sleep 2.5
  read -r xg yg < <(at g1)
  xdotool mousemove "$xg" "$yg"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mousemove $((xg + 20)) "$yg"
  sleep 0.1
  xdotool mousemove $((xg + 80)) $((yg + 22))
  sleep 0.4
  import -window root "$out/drag-off-board.png"
  xdotool key Escape
  sleep 0.3
  import -window root "$out/drag-escaped.png"
  xdotool mouseup 1
  wait "$pid"
  cat "$coords" | grep '^move' || true
  exit 0
fi

build=${1:-build/debug}
out=${2:-screenshots}
mkdir -p "$out"
run() { QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 640x480x24" "$build/bin/board-screenshot" "$@"; }
run "$out/board.png"
run "$out/board-turned.png" --turned
run "$out/board-no-coords.png" --no-coords
run "$out/board-moved.png" --move
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 640x480x24" "$0" --play-inside "$build" "$out"
echo "written to $out"
