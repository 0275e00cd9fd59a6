#!/usr/bin/env bash
# Runs a test command on a private virtual X display, so that windows, focus
# and input never meet another test's (or the user's) desktop. Listing the
# tests needs no display.
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$fdfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -d '\n' <"$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi

DISPLAY=":$display" "$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $status
