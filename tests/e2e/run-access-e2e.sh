#!/usr/bin/env bash
# The program read through the real accessibility stack, as a screen reader reads it, and a game
# played with the keyboard alone: a private session bus (on which the accessibility bus and its
# registry start when first asked for), the program under Xvfb with Qt's AT-SPI bridge on, and
# access_e2e.py as the AT-SPI client that also presses the keys (xdotool; never the pointer).
# Usage: tests/e2e/run-access-e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

export XDG_DATA_HOME=$(mktemp -d)    # no games of other runs offered at start
export XDG_CONFIG_HOME=$(mktemp -d)  # the settings as a new user has them
export TMPDIR=$(mktemp -d)           # the program's log
export XDG_RUNTIME_DIR=$(mktemp -d)  # the speech service's socket, when "Züge ansagen" starts it
source "$here/support.sh"
kalvoran_start_xvfb
unset QT_QPA_PLATFORM  # a real X window, whatever the test run around us uses
cleanup() {
  kalvoran_stop_xvfb
  rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

status=0
dbus-run-session -- /usr/bin/python3 "$here/access_e2e.py" "$build/bin/kalvoran-schach" || status=$?
[ $status -eq 0 ] || cat "$TMPDIR/kalvoran-access-e2e.log"
exit $status
