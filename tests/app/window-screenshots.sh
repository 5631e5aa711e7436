#!/usr/bin/env bash
# Screenshots of the main window in a real X server (Xvfb) at 100 %, 150 % and 200 % scaling,
# after a few moves, for a person to look at: board, pieces, labels, glyphs and group boxes
# must be as sharp as the text at every scale.
# Usage: tests/app/window-screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
inside() {
  local build=$1 scale=$2 file=$3
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$build/bin/kalvoran-schach" &
  local pid=$!
  sleep 3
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
