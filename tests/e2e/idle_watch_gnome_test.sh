#!/usr/bin/env bash
# The idle watcher where GNOME's idle monitor is the only source of idle time
# (as in a GNOME Wayland session), against stand-ins of GNOME's idle monitor
# and session on a private session bus. There is no display at all: each run
# the watcher starts ends at once, its message on the watcher's standard error
# telling that it ran.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/idle_lib.sh"
unset DISPLAY WAYLAND_DISPLAY
IDLE=0.05  # minutes: 3 s
runs() { grep -c "Graphics system" "$WORK/watcher.log" || true; }

# more_runs_than N SECONDS: a run beyond the first N within the time.
more_runs_than() {
  for _ in $(seq $(($2 * 10))); do
    (($(runs) > $1)) && return 0
    sleep 0.1
  done
  fail "no run within $2 s: $(cat "$WORK/watcher.log")"
}

echo "-- without any source of idle time it says so and ends with 1"
code=0
DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-bus timeout -s KILL 10 "$PROGRAM" --idle "$IDLE" 2>"$WORK/refused.log" ||
  code=$?
[ "$code" = 1 ] || fail "watcher without idle time: exit $code"
grep -q "cannot tell when this session is idle" "$WORK/refused.log" || fail "said: $(cat "$WORK/refused.log")"

start_session_bus
mkfifo "$WORK/gnome"
exec 9<>"$WORK/gnome"  # read and write: opening does not wait for a reader
bus_client owned gnome <&9

echo "-- input keeps the session active"
start_watcher -- "$IDLE"
for _ in $(seq 7); do
  echo input >&9
  sleep 1
done
[ "$(runs)" = 0 ] || fail "a run started during input"

echo "-- without input a run starts after the idle time"
more_runs_than 0 10

echo "-- while GNOME's session inhibits idling no run starts"
echo inhibit >&9
sleep 0.5
count=$(runs)
sleep 7
[ "$(runs)" = "$count" ] || fail "a run started while inhibited"
echo uninhibit >&9
more_runs_than "$count" 10

echo "-- SIGTERM ends the watcher"
end_watcher
echo PASS
