#!/bin/bash
# The run's ends that are not the user's input, under Wine: another program
# taking the screen, the display window closed, the session ending (also while
# an error box shows), the error box closed. Each ends the run as input does: exit code 0, the
# desktop capture deleted, the system's screensaver flag reset.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$(realpath "$0")")/ui_lib.sh"
start_wine 1024x768x24
write_config "background = 1" "exiton = 0"

# wait_capture: until the desktop capture is written (the run is under way).
wait_capture() {
  for _ in $(seq 200); do
    [ -f "$DATA/desktop.bmp" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "ended early: $(cat "$WORK/scr.log")"
    sleep 0.1
  done
  fail "no desktop capture"
}

# expect_clean_end: exit code 0, no capture left, the flag reset.
expect_clean_end() {
  expect_end 30
  [ ! -e "$DATA/desktop.bmp" ] || fail "desktop.bmp left behind"
  [ "$(tool running)" = 0 ] || fail "the screensaver flag is still set"
}

# start_run: /s until its display shows, with the flag set.
start_run() {
  start_scr /s
  wait_window "$SAVER_TITLE" || fail "no display: $(cat "$WORK/scr.log")"
  [ "$(tool running)" = 1 ] || fail "the screensaver flag is not set"
}

echo "-- another program comes up: the run ends, and is not left running unseen"
start_run
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "ended without cause"
"$WINE_RUN" "$WINE_PREFIX" notepad >"$WORK/notepad.log" 2>&1 &
expect_clean_end
wait_window "Untitled - Notepad" || fail "no notepad"
tool close "$(tool find "Untitled - Notepad")"

echo "-- the display window is closed (End task): the run ends"
start_run
tool close "$(tool find "$SAVER_TITLE")" || fail "no display window to close"
expect_clean_end

echo "-- the session ends during the run"
start_run
"$WINE_RUN" "$WINE_PREFIX" wineboot --end-session >"$WORK/wineboot.log" 2>&1
expect_clean_end

# error_box: /s without Direct3D, until its error box shows over the capture.
error_box() {
  WINEDLLOVERRIDES="mscoree,mshtml,d3d9=" start_scr /s
  wait_window Error || fail "no error box: $(cat "$WORK/scr.log")"
  [ -f "$DATA/desktop.bmp" ] || fail "no capture behind the box"
}

echo "-- the session ends while an error box shows"
error_box
"$WINE_RUN" "$WINE_PREFIX" wineboot --end-session >"$WORK/wineboot.log" 2>&1
expect_clean_end

echo "-- the error box is closed"
error_box
tool close "$(tool find Error)" || fail "no box to close"
expect_clean_end
echo "PASS"
