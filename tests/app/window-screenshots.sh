#!/usr/bin/env bash
# Screenshots of the main window in a real X server (Xvfb) at 100 %, 150 % and 200 % scaling,
# after six half-moves dragged with the real pointer (xdotool), for a person to look at: board,
# pieces, labels, glyphs and group boxes must be as sharp as the text at every scale, and the
# move list must show its newest line.
# Usage: tests/app/window-screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
inside() {
  local build=$1 scale=$2 file=$3
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$build/bin/kalvoran-schach" &
  local pid=$!
  sleep 3
  local window x0 y0
  window=$(xdotool search --name "Kalvoran - Schach" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x0=$X
  y0=$Y
  # The centre of a square in screen pixels: the board's corner lies at (25, 42) in the window,
  # its squares of 40 logical pixels begin 24 further in.
  centre() {
    local file=$(($(printf '%d' "'${1:0:1}") - 97)) rank=${1:1:1}
    awk -v s="$scale" -v f="$file" -v r="$rank" -v x0="$x0" -v y0="$y0" \
      'BEGIN { printf "%d %d", x0 + s * (25 + 24 + 40 * f + 20), y0 + s * (42 + 24 + 40 * (8 - r) + 20) }'
  }
  drag() {
    local from to
    from=$(centre "$1")
    to=$(centre "$2")
    xdotool mousemove $from mousedown 1
    sleep 0.1
    xdotool mousemove_relative 0 -12
    sleep 0.1
    xdotool mousemove $to
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
  }
  drag e2 e4; drag e7 e5; drag g1 f3; drag b8 c6; drag f1 b5; drag a7 a6
  xdotool mousemove 0 0
  sleep 0.3
  import -window root "$file"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
if [ "${1:-}" = "--inside" ]; then
  inside "$2" "$3" "$4"
  exit 0
fi
build=${1:-build/release}
out=${2:-screenshots}
mkdir -p "$out"
for scale in 1 1.5 2; do
  xvfb-run -a -s "-screen 0 1600x1100x24" "$0" --inside "$build" "$scale" "$out/window-${scale}x.png"
  # Cut the window out of the screen (the largest non-black area).
  convert "$out/window-${scale}x.png" -trim +repage "$out/window-${scale}x.png"
done
echo "written to $out"
