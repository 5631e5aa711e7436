#!/usr/bin/env bash
# The README's pictures of the classroom features, for a person to look at: the set-up dialog
# in a real X server (Xvfb), a diagram exported by the headless tool, and the first page of a
# worksheet rendered with pdftoppm.
# Usage: tests/app/classroom-pictures.sh BUILD_DIR OUT_DIR
set -euo pipefail
# A mate on the back rank, as set up for a lesson.
fen="6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"
inside() {
  local build=$1 file=$2 data
  data=$(mktemp -d)
  printf '[SetUp "1"]\n[FEN "%s"]\n\n*\n' "$fen" >"$data/stellung.pgn"
  # A fresh user (no kept game, default settings) opens the position as a file.
  XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data QT_QPA_PLATFORM=xcb "$build/bin/kalvoran-schach" "$data/stellung.pgn" &
  local pid=$!
  sleep 3
  local window dialog
  window=$(xdotool search --name "Kalvoran - Schach" | head -1)
  # "Stellung aufbauen…", the sixth item of the "Partie" menu, opens with the position.
  xdotool windowfocus --sync "$window" key alt+p
  sleep 0.5
  xdotool key Down Down Down Down Down Return
  sleep 1.5
  dialog=$(xdotool search --name "Stellung aufbauen" | head -1)
  import -window "$dialog" "$file"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
}
if [ "${1:-}" = "--inside" ]; then
  inside "$2" "$3"
  exit 0
fi
build=$(cd "${1:-build/release}" && pwd)
out=${2:-pictures}
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$build" "$out/stellung-aufbauen.png"
"$build/bin/schach-tool" diagram "$fen" "$out/diagramm.png" --size 320 --labels --caption
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/aufgaben.pgn" <<'PGN'
[SetUp "1"]
[FEN "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"]

1. Rd8# 1-0

[SetUp "1"]
[FEN "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4"]

4. Qxf7# 1-0

[SetUp "1"]
[FEN "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1"]

1... Rd1# 0-1

[SetUp "1"]
[FEN "4k3/8/4K3/8/8/8/8/7R w - - 0 1"]

1. Rh8# 1-0

[SetUp "1"]
[FEN "7k/8/5K2/8/8/8/8/6Q1 w - - 0 1"]

1. Qg7# 1-0

[SetUp "1"]
[FEN "k7/8/1K6/8/8/8/8/2R5 w - - 0 1"]

1. Rc8# 1-0
PGN
"$build/bin/schach-tool" worksheet "$work/aufgaben.pgn" "$work/blatt.pdf" --title "Klasse 5b – Matt in eins"
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$work/blatt.pdf" "$out/arbeitsblatt"
echo "written to $out"
