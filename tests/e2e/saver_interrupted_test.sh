#!/usr/bin/env bash
# Ends of the screensaver that come from outside: the signals a session or a
# screensaver daemon sends, and the X server going away. The copy of the
# user's screen must go, and the pointer must be back where the user left it.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24

desktop_snow=("background = 1" "flakes = 50" "exiton = 1")

# pointer_at X Y: the system pointer is there.
pointer_at() {
  local where
  where=$(xdotool getmouselocation --shell | grep -E '^[XY]=' | tr '\n' ' ')
  [ "$where" = "X=$1 Y=$2 " ] || fail "pointer at $where, not $1 $2"
}

for signal in TERM INT HUP; do
  echo "-- SIG$signal ends the run in order"
  write_config "${desktop_snow[@]}"
  xdotool mousemove 321 234
  start_saver -s
  still_running
  [ -f "$DATA/desktop.bmp" ] || fail "no desktop capture during the run"
  kill "-$signal" "$APP_PID"
  wait_for_exit "$APP_PID" 10
  APP_PID=
  [ "$EXIT_CODE" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: exit code $EXIT_CODE"
  [ ! -e "$DATA/desktop.bmp" ] || fail "SIG$signal: the desktop capture was left behind"
  pointer_at 321 234
done

echo "-- a run ended by its key puts the pointer back as well"
xdotool mousemove 400 50
start_saver -s
still_running
xdotool key b
expect_exit 10
pointer_at 400 50

echo "-- motion right after the window appears ends the run"
write_config "background = 3" "flakes = 50" "exiton = 0"
start_saver -s
xdotool mousemove_relative -- 100 0
expect_exit 10

echo "-- the X server going away takes the desktop capture along"
write_config "${desktop_snow[@]}"
start_saver -s
[ -f "$DATA/desktop.bmp" ] || fail "no desktop capture during the run"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
expect_exit 10
[ ! -e "$DATA/desktop.bmp" ] || fail "the desktop capture was left behind"
echo "PASS"
