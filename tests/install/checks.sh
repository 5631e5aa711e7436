# Sourced by the install tests: one line per check, and the count of failures.
failures=0
check() { # description, status (0 = pass)
  if [ "$2" -eq 0 ]; then echo "ok   - $1"; else echo "FAIL - $1"; failures=$((failures + 1)); fi
}
