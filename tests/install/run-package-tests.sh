#!/usr/bin/env bash
# Builds the Debian package from a built tree, checks its name and control fields, unpacks it
# into a scratch root (dpkg-deb -x) and starts the program from there.
# Usage: tests/install/run-package-tests.sh BUILD_DIR   (logs and pictures in BUILD_DIR/package-test/)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
logs=$build/package-test
rm -rf "$logs" "$build/package"
mkdir -p "$logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$logs/cpack.log" 2>&1
debs=("$build"/package/*.deb)
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
check "one package is built, named <package>_<version>_<arch>.deb ($(basename "$deb"))" \
  "$([ ${#debs[@]} -eq 1 ] &&
    [ "$(basename "$deb")" = "kalvoran-schach_$(field Version)_$(dpkg --print-architecture).deb" ]; echo $?)"
check "section games" "$([ "$(field Section)" = games ]; echo $?)"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n xchm fonts-liberation2 \
  fonts-dejavu-core; do
  check "depends on $needed" "$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed"; echo $?)"
done
# Read whole first: grep -q stops at its match, and with pipefail the writer's broken pipe fails.
description=$(field Description)
check "the description is in German and English" \
  "$(grep -q Schachmodul <<<"$description" && grep -q 'chess module' <<<"$description"; echo $?)"
# A simulated install: everything it depends on is already on the build machine.
check "apt would install it alone, its dependencies met" \
  "$(apt-get --simulate install "$deb" >"$logs/apt.log" 2>&1 &&
    [ "$(grep '^Inst ' "$logs/apt.log" | cut -d' ' -f2)" = kalvoran-schach ]; echo $?)"

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root/usr
"$here/check-program.sh" "$root/bin/kalvoran-schach" "$root/lib/kalvoran-schach/Hilfe/KVHilfe.chm" "$logs" ||
  failures=$((failures + 1))

[ $failures -eq 0 ]
