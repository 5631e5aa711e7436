#!/usr/bin/env bash
# Runs seeded faults one at a time on a clean working tree: apply, build the release preset, run
# the whole ctest suite and, when that passes, the end-to-end scripts under Xvfb; note which tests
# failed (or that none did), and take the fault out again.
# Usage: tests/faults/run-fault.sh NN [NN …]   (results are appended to build/release/faults.log)
# KALVORAN_FAULT_JOBS sets the build's and the suite's parallel jobs (default 2).
set -u
cd "$(dirname "$0")/../.."
jobs=${KALVORAN_FAULT_JOBS:-2}
log=build/release/faults.log
for n in "$@"; do
  patch=$(ls tests/faults/patches/"$n"-*.patch)
  git apply "$patch" || { echo "$n does not apply" >>"$log"; continue; }
  if cmake --build --preset release -j"$jobs" >"build/release/fault-$n.build.log" 2>&1; then
    QT_QPA_PLATFORM=offscreen ctest --preset release -j"$jobs" >"build/release/fault-$n.ctest.log" 2>&1
    failed=$(grep -E '^\s+[0-9]+ - ' "build/release/fault-$n.ctest.log" | grep -v '(Skipped)' | sed -E 's/^\s+[0-9]+ - //' | tr '\n' ';')
    if [ -z "$failed" ]; then
      for script in run-e2e run-games-e2e run-access-e2e; do
        tests/e2e/$script.sh build/release >"build/release/fault-$n.$script.log" 2>&1 || failed+="$script;"
      done
    fi
    echo "$n caught by: ${failed:-NOTHING (survived)}" >>"$log"
  else
    echo "$n does not build" >>"$log"
  fi
  git apply -R "$patch"
done
