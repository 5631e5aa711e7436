#!/usr/bin/env bash
# Plays every match of pairings.txt through XBoard (play-match.sh), RUNS of them side by side,
# and prints each level's Elo with its 95 % interval. Results are added to RESULTS_DIR
# (default bench/strength/results), so a second call adds games rather than replacing them.
# Keep RUNS below the number of cores: Stockfish plays by its clock, and a starved Stockfish
# would play below its rating.
# Usage: bench/strength/measure.sh BUILD_DIR [RUNS] [RESULTS_DIR]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-$(($(nproc) - 1))}
here=$(cd "$(dirname "$0")" && pwd)
results=$(mkdir -p "${3:-$here/results}" && cd "${3:-$here/results}" && pwd)
failed=0
while read -r first second from count; do
  while [ "$(jobs -rp | wc -l)" -ge "$runs" ]; do wait -n || failed=1; done
  "$here/play-match.sh" "$build" "$first" "$second" "$from" "$count" "$results" &
done < <(grep -v '^#' "$here/pairings.txt" | grep .)
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ "$failed" = 0 ] || { echo "a match failed; its games are not in the results" >&2; exit 1; }
"$here/elo.py" "$results"/*.pgn
