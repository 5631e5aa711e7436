#!/usr/bin/env bash
# Plays a strength match through XBoard (with Polyglot for the UCI engines) under Xvfb and adds
# its games to a results file. A player is "stufe:N" (kalvoran-uci at level N) or "stockfish:E"
# (Debian's Stockfish limited to E Elo). Each of COUNT openings of bench/strength/openings.fen,
# from line FIRST on, is played twice, once with either colour. Between two levels, which play
# alike every time, each run takes openings no earlier run of that pairing took.
#
# Time: the level plays by its depth alone, so its clock (10 hours, 6 minutes a move) never
# binds. Stockfish gets a 600th of that, 60 s + 0.6 s a move: the time control at which its
# makers calibrated UCI_Elo.
#
# Usage: bench/strength/play-match.sh BUILD_DIR PLAYER PLAYER FIRST COUNT [RESULTS_DIR]
#   adds COUNT × 2 games to RESULTS_DIR/<PLAYER>_<PLAYER>.pgn (default bench/strength/results)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
first=${2:?player}
second=${3:?player}
from=${4:?first opening}
count=${5:?number of openings}
here=$(cd "$(dirname "$0")" && pwd)
results=$(mkdir -p "${6:-$here/results}" && cd "${6:-$here/results}" && pwd)
export PATH=$PATH:/usr/games

# Adds the XBoard arguments that start one player to `arguments`: engine, name, options, odds.
arguments=()
add_player() { # first|second, player
  local side=$1 kind=${2%%:*} value=${2#*:} letter=${1:0:1}
  case $kind in
    stufe)
      arguments+=("-${letter}cp" "$build/bin/kalvoran-uci" "-${letter}n" "Stufe $value"
        "-${side}Options" "Stufe=$value")
      ;;
    stockfish)
      arguments+=("-${letter}cp" stockfish "-${letter}n" "Stockfish $value"
        "-${side}Options" "UCI_LimitStrength=1,UCI_Elo=$value" "-${side}TimeOdds" 600)
      ;;
    *) echo "unknown player $2 (stufe:N or stockfish:E)" >&2; exit 2 ;;
  esac
  arguments+=("-${letter}UCI")
}
add_player first "$first"
add_player second "$second"

work=$(mktemp -d)
trap 'kalvoran_stop_xvfb; rm -rf "$work"' EXIT
source "$here/../../scripts/headless-display.sh"
kalvoran_start_xvfb
export HOME=$work # XBoard keeps its settings there
cd "$work"
sed -n "${from},$((from + count - 1))p" "$here/openings.fen" >openings.fen
# XBoard sets a check option with 1 or 0; Polyglot's log shows what reached each UCI engine.
xboard "${arguments[@]}" -adapterCommand "polyglot -noini -log true -lf $work/polyglot.log -ec \"%fcp\" -ed \"%fd\"" \
  -mg $((count * 2)) -lpf "$work/openings.fen" -lpi -2 \
  -matchPause 500 -tc 600 -inc 360 -xponder -autoCallFlag true -xanimate -xexit -soundProgram "" \
  -ruleMoves 50 -repeatsToDraw 3 -materialDraws true \
  -sgf "$work/match.pgn" >"$work/xboard.out" 2>&1
grep -q "final score" "$work/xboard.out" || { cat "$work/xboard.out" >&2; exit 1; }
# A Stockfish at full strength would make every figure wrong: its limit must have been sent.
case "$first $second" in
  *stockfish:*)
    grep -q "setoption name UCI_LimitStrength value true" "$work/polyglot.log" ||
      { echo "Stockfish was not limited in strength" >&2; exit 1; }
    ;;
esac
# Runs of one pairing side by side append to the same file, one at a time.
flock "$results/.lock" cat "$work/match.pgn" >>"$results/${first/:/-}_${second/:/-}.pgn"
tail -1 "$work/xboard.out"
