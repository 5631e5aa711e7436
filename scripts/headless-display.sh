# Sourced by scripts/run and the install tests: a private X display (Xvfb) on which the program
# runs without a desktop, and a way to find its main window there.

# Starts Xvfb on a free display (Xvfb picks it itself, so parallel runs never collide) and
# exports DISPLAY. KALVORAN_XVFB_PID is the server's process.
kalvoran_start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  KALVORAN_XVFB_PID=$!
  local _
  for _ in $(seq 100); do
    if [ -s "$number_file" ]; then
      export DISPLAY=:$(head -1 "$number_file")
      rm -f "$number_file"
      unset WAYLAND_DISPLAY
      return 0
    fi
    sleep 0.1
  done
  rm -f "$number_file"
  echo "Xvfb did not start" >&2
  return 1
}

kalvoran_stop_xvfb() {
  [ -n "${KALVORAN_XVFB_PID:-}" ] && kill "$KALVORAN_XVFB_PID" 2>/dev/null
  KALVORAN_XVFB_PID=
  return 0
}

# Prints the id of the program's main window once it is on screen, or fails after 30 seconds.
# Start-up messages carry the same title, so the window is told apart by its size.
kalvoran_main_window() {
  local deadline=$((SECONDS + 30)) id WINDOW X Y WIDTH HEIGHT SCREEN
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --onlyvisible --name '^Kalvoran - Schach$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" = 757 ] && [ "$HEIGHT" = 491 ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}
