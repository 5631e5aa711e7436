#!/usr/bin/env bash
# A short match through chess programs that were not written here: XBoard runs kalvoran-uci
# through the Polyglot adapter against Fairy-Max under Xvfb, two games at 15 seconds and 0.1 per move each. Every
# game must end by the rules (mate, stalemate, a draw rule or resignation), with no illegal
# move, no crash and no loss on time for kalvoran-uci; the engine must never be told that a
# command of the adapter was wrong.
# Usage: tests/uci/run-uci-match.sh BUILD_DIR   (PGN and logs land in BUILD_DIR/uci-match/)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
engine=$build/bin/kalvoran-uci
out=$build/uci-match
mkdir -p "$out"
rm -f "$out"/*
export PATH=$PATH:/usr/games  # where Debian puts xboard, polyglot and fairymax
export HOME=$out              # XBoard keeps its settings there, not in the user's home

source "$(dirname "$0")/../../scripts/headless-display.sh"
kalvoran_start_xvfb
trap kalvoran_stop_xvfb EXIT

failures=0
check() { # description, command: passes when the command succeeds
  local description=$1
  shift
  if "$@"; then echo "ok   - $description"; else echo "FAIL - $description"; failures=$((failures + 1)); fi
}
not() { # command: true when the command fails
  ! "$@"
}
lacks() { # pattern, file: true when the file has no line matching the pattern (any case)
  ! grep -qi "$1" "$2"
}
says() { # text, pattern: true when the text matches the extended pattern (any case)
  echo "$1" | grep -Eqi "$2"
}
lost_on_time() { # white, black, result, ending
  says "$4" "time|flag" || return 1
  { [ "$1" = "Kalvoran Schach" ] && [ "$3" = 0-1 ]; } || { [ "$2" = "Kalvoran Schach" ] && [ "$3" = 1-0 ]; }
}

games=2
status=0
# The engines start in the working folder, and Fairy-Max reads files from there.
cd "$out"
timeout 240 xboard -fcp "$engine" -fUCI -scp fairymax -mg "$games" -tc 0:15 -inc 0.1 -xponder \
  -adapterCommand "polyglot -noini -log true -lf \"$out/polyglot.log\" -ec \"%fcp\" -ed \"%fd\"" \
  -autoCallFlag true -xanimate -xexit -soundProgram "" \
  -sgf "$out/match.pgn" -debug -nameOfDebugFile "$out/xboard.log" >"$out/xboard.out" 2>&1 || status=$?
check "XBoard finished the match (status $status)" [ "$status" -eq 0 ]
check "XBoard reported the final score" grep -q "final score" "$out/xboard.out"

# One line per game: White, Black, result and the comment that ends the game.
awk '
  function flush() { if (white != "") print white "\t" black "\t" result "\t" ending; white = ""; ending = "" }
  /^\[Event / { flush() }
  /^\[White "/ { white = substr($0, 9, length($0) - 10) }
  /^\[Black "/ { black = substr($0, 9, length($0) - 10) }
  /^\[Result "/ { result = substr($0, 10, length($0) - 11) }
  /^[^[]/ { text = text " " $0; if (match(text, /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*) *$/)) ending = substr(text, RSTART, RLENGTH) }
  /^\[/ { text = "" }
  END { flush() }
' "$out/match.pgn" >"$out/games.tsv" 2>/dev/null || true
played=$(wc -l <"$out/games.tsv")
check "$games games were played ($played)" [ "$played" -eq "$games" ]
while IFS=$'\t' read -r white black result ending; do
  echo "     $white - $black: $result $ending"
  check "the game has a result" says "$result" "^(1-0|0-1|1/2-1/2)$"
  check "the game ended by the rules" says "$ending" "checkmate|mates|stalemate|repetition|50-move|fifty|insufficient|material|resign"
  check "no illegal move, crash or forfeit" not says "$ending" "illegal|forfeit|exit|crash|disconnect|abort"
  check "kalvoran-uci did not lose on time" not lost_on_time "$white" "$black" "$result" "$ending"
done <"$out/games.tsv"

check "XBoard saw no illegal move" lacks "illegal" "$out/xboard.log"
check "kalvoran-uci found nothing wrong in what Polyglot sent" lacks "info string" "$out/polyglot.log"
check "kalvoran-uci answered with its moves" [ "$(grep -c "bestmove" "$out/polyglot.log")" -gt 10 ]

[ "$failures" -eq 0 ] || { echo "UCI match: $failures checks failed (logs in $out)"; exit 1; }
echo "UCI match: all checks passed"
