#!/usr/bin/env bash
# Screenshots of the board in a real X server (Xvfb): labels on, turned and not, and after two
# moves drawn without a toolkit repaint. Usage: tests/board/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:-build/debug}
out=${2:-screenshots}
mkdir -p "$out"
run() { QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 640x480x24" "$build/bin/board-screenshot" "$@"; }
run "$out/board.png"
run "$out/board-turned.png" --turned
run "$out/board-no-coords.png" --no-coords
run "$out/board-moved.png" --move
echo "written to $out"
