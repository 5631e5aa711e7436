#!/usr/bin/env bash
# Installs a built tree into a scratch root (DESTDIR and a prefix of its own), checks the
# layout and the desktop files with the desktop's own validators, and starts the installed
# program through its link in bin/.
# Usage: tests/install/run-install-tests.sh BUILD_DIR   (logs and pictures in BUILD_DIR/install-test/)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
logs=$build/install-test
rm -rf "$logs"
mkdir -p "$logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

prefix=/opt/kalvoran
DESTDIR=$scratch/root cmake --install "$build" --prefix "$prefix" >"$logs/install.log"
root=$scratch/root$prefix
id=de.kalvoran.schach

expected=(
  bin/kalvoran-schach
  bin/schach-tool
  bin/kalvoran-uci
  bin/schach-diagramm
  bin/schach-arbeitsblatt
  lib/kalvoran-schach/Hilfe/KVHilfe.chm
  lib/kalvoran-schach/kalvoran-schach
  share/applications/$id.desktop
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/16x16/apps/$id.png
  share/icons/hicolor/22x22/apps/$id.png
  share/icons/hicolor/24x24/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/64x64/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man6/kalvoran-schach.6.gz
  share/man/man6/schach-tool.6.gz
  share/man/man6/kalvoran-uci.6.gz
  share/metainfo/$id.metainfo.xml
)
installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
check "the install holds exactly the expected files" \
  "$(diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(echo "$installed") >"$logs/layout.diff"; echo $?)"
check "bin/kalvoran-schach is a relative link to the program in its folder" \
  "$([ "$(readlink "$root/bin/kalvoran-schach")" = ../lib/kalvoran-schach/kalvoran-schach ] &&
    [ -x "$root/bin/kalvoran-schach" ]; echo $?)"
check "desktop-file-validate accepts the desktop entry" \
  "$(desktop-file-validate "$root/share/applications/$id.desktop" >"$logs/desktop.log" 2>&1; echo $?)"
check "appstreamcli accepts the AppStream file" \
  "$(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$logs/appstream.log" 2>&1; echo $?)"
check "the desktop entry names the installed icon" \
  "$(grep -qx "Icon=$id" "$root/share/applications/$id.desktop"; echo $?)"
# A file manager asks the shared MIME database for a file's type and the desktop database for
# the program of that type (whose TryExec must be on the PATH): a PGN file must come to this
# program, with its name as the argument.
desktop_home=$scratch/desktop
mkdir -p "$desktop_home/applications"
cp "$root/share/applications/$id.desktop" "$desktop_home/applications/"
update-desktop-database "$desktop_home/applications"
printf '[Event "?"]\n\n1. e4 *\n' >"$scratch/partie.pgn"
pgn_type=$(XDG_DATA_HOME=$desktop_home gio info -a standard::content-type "$scratch/partie.pgn" |
  sed -n 's/^ *standard::content-type: //p')
check "a PGN file opens with the program ($pgn_type)" \
  "$(PATH=$root/bin:$PATH XDG_DATA_HOME=$desktop_home gio mime "$pgn_type" >"$logs/mime.log" 2>&1 &&
    grep -qP "^\t$id\.desktop$" "$logs/mime.log" &&
    grep -qx "Exec=kalvoran-schach %f" "$root/share/applications/$id.desktop"; echo $?)"
check "the help holds the pages on saving and opening games, for the classroom and on playing strength" \
  "$(grep -qa "/partien.html" "$root/lib/kalvoran-schach/Hilfe/KVHilfe.chm" &&
    grep -qa "/unterricht.html" "$root/lib/kalvoran-schach/Hilfe/KVHilfe.chm" &&
    grep -qa "/spielstaerke.html" "$root/lib/kalvoran-schach/Hilfe/KVHilfe.chm"; echo $?)"
sizes_ok=0
for png in "$root"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$size" ] || sizes_ok=1
done
check "every icon has the size of its folder" $sizes_ok
for page in "$root"/share/man/man6/*.6.gz; do
  check "$(basename "$page") renders without warnings" \
    "$(warnings=$(zcat "$page" | groff -ww -z -man 2>&1); [ -z "$warnings" ]; echo $?)"
done
check "the installed schach-tool answers" \
  "$([ "$("$root/bin/schach-tool" perft 2 startpos)" = "perft 2 400" ]; echo $?)"
# Without a display: the tool hands the drawing over to the programs installed beside it.
check "the installed schach-tool writes a diagram and a worksheet" \
  "$(env -u DISPLAY "$root/bin/schach-tool" diagram startpos "$scratch/brett.svg" 2>"$logs/diagram.log" &&
    env -u DISPLAY "$root/bin/schach-tool" worksheet "$scratch/partie.pgn" "$scratch/blatt.pdf" 2>"$logs/worksheet.log" &&
    grep -q '<svg' "$scratch/brett.svg" && [ "$(head -c 5 "$scratch/blatt.pdf")" = "%PDF-" ]; echo $?)"
check "the installed kalvoran-uci answers a GUI" \
  "$(printf 'uci\nposition startpos\ngo depth 2\n' | "$root/bin/kalvoran-uci" | grep -q '^bestmove [a-h][1-8][a-h][1-8]$'; echo $?)"

"$here/check-program.sh" "$root/bin/kalvoran-schach" "$root/lib/kalvoran-schach/Hilfe/KVHilfe.chm" "$logs" ||
  failures=$((failures + 1))

[ $failures -eq 0 ]
