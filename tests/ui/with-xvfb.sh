#!/usr/bin/env bash
# Runs a test command on a private virtual X display, so that windows, focus
# and input never meet another test's (or the user's) desktop. Listing the
# tests needs no display.
#
# Display numbers start at 100: JUCE falls back to ":0" when DISPLAY is unset,
# so a short-lived server there would be picked up, and then lost, by any
# other process of the test run.
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac

start=$(( 100 + $$ % 800 ))
xvfb_pid=""
for n in $(seq "$start" $(( start + 50 ))); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  sleep 0.1 # a server that lost the race for this number has exited by now
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ]; then
    display=$n
    break
  fi
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
  echo "with-xvfb.sh: no Xvfb display could be started" >&2
  exit 1
fi

DISPLAY=":$display" "$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $status
