# Sourced by the end-to-end scripts: a private X display, one line per check with the counts,
# and moving pieces with the real X pointer.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/headless-display.sh"

failures=0
passes=0
check() { # description, condition result (0 = pass)
  if [ "$2" -eq 0 ]; then echo "ok   - $1"; passes=$((passes + 1)); else echo "FAIL - $1"; failures=$((failures + 1)); fi
}

# What the program shows, read as a screen reader reads it (shown.py over AT-SPI; the script runs
# on a session bus of its own and the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
# A reader that could not reach the accessibility bus (its launcher is slow to answer on a busy
# machine) has read nothing: it reads again, up to five times, before its failure counts.
shown() {
  local errors output status attempt
  errors=$(mktemp)
  for attempt in 1 2 3 4 5; do
    if output=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/shown.py" "$@" 2>"$errors"); then  # Debian's, with pyatspi
      status=0
    else
      status=$?
    fi
    [ "$status" -ne 0 ] && grep -q 'accessibility bus' "$errors" || break
    sleep "$attempt"
  done
  cat "$errors" >&2
  rm -f "$errors"
  [ -z "$output" ] || printf '%s\n' "$output"
  return "$status"
}
sees() { # description, expected, what to read…: one check that the reading is the expected text
  local description=$1 expected=$2 seen
  shift 2
  seen=$(shown "$@" 2>&1 || true)
  check "$description" "$([ "$seen" = "$expected" ]; echo $?)"
  [ "$seen" = "$expected" ] || printf '       seen: %s\n   expected: %s\n' "${seen//$'\n'/ | }" "${expected//$'\n'/ | }"
}

# The caller sets origin_x and origin_y, the screen position of a8's top-left corner
# (40-pixel squares).
square_centre() { # "e2" -> "x y" on the screen, White at the bottom
  local file=$(( $(printf '%d' "'${1:0:1}") - 97 )) rank=${1:1:1}
  echo "$((origin_x + file * 40 + 20)) $((origin_y + (8 - rank) * 40 + 20))"
}
drag() { # from, to: pressed, moved in six steps, released
  local from to
  from=$(square_centre "$1")
  to=$(square_centre "$2")
  xdotool mousemove --sync ${from% *} ${from#* } mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --sync $(( ${from% *} + (${to% *} - ${from% *}) * step / 6 )) \
                              $(( ${from#* } + (${to#* } - ${from#* }) * step / 6 ))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
}
