#!/usr/bin/env bash
# The idle watcher in a Wayland session (sway's headless back end, whose idle
# protocol is KDE's): input keeps the session active, a run of -s starts after
# the idle time without it, SIGTERM ends the watcher and that run. No X server.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
source "$(dirname "$0")/idle_lib.sh"
unset DISPLAY
start_sway "640x480"
IDLE=0.05  # minutes: 3 s

echo "-- pointer motion keeps the session active"
start_watcher in_session -- "$IDLE"
no_run_for 7 in_session swaymsg -q seat seat0 cursor move 10 10

echo "-- without input a run starts after the idle time"
last_input=$(date +%s%N)
in_session swaymsg -q seat seat0 cursor move 10 10
wait_for_run 20
waited=$((($(date +%s%N) - last_input) / 1000000))
((waited >= 3000)) || fail "the run started $waited ms after the last input"
[ "$(ps -o args= -p "$RUN_PID")" = "$PROGRAM -s" ] || fail "the run is $(ps -o args= -p "$RUN_PID")"

echo "-- SIGTERM ends the watcher and its run"
end_watcher
echo PASS
