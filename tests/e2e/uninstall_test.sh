#!/usr/bin/env bash
# The uninstall window under a real window manager: Next with the box checked
# opens the uninstall page exactly once; the box cleared (by Space) or the
# close box open nothing; each ends the process with code 0, as does a start
# without a display.
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768x24

start_window_manager

# The page goes to the desktop's opener; a stand-in records what it was given.
record_opener
PAGE="http://$FROSTLIGHT_VENDOR_HOST/screensavers/frostlight-uninstall.html"

WINDOW=
# start_uninstall: runs -u and waits until its window is shown and focused.
start_uninstall() {
  rm -f "$WORK/opened"
  "$PROGRAM" -u >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 150); do
    WINDOW=$(xdotool search --onlyvisible --name '^Uninstall$' 2>/dev/null | head -n1 || true)
    if [ -n "$WINDOW" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]; then return 0; fi
    kill -0 "$APP_PID" 2>/dev/null || fail "ended early: $(cat "$WORK/app.log")"
    sleep 0.1
  done
  fail "uninstall window did not appear with the focus"
}

# client_box: X, Y, WIDTH and HEIGHT of the window's client area on the
# screen (xdotool's geometry counts a reparented window's frame offset twice).
client_box() {
  local info
  info=$(xwininfo -id "$WINDOW")
  X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# click_at X Y: a click at client coordinates of the window.
click_at() {
  client_box
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}

expect_end() {
  wait_for_exit "$APP_PID" 10
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit $EXIT_CODE ($(cat "$WORK/app.log"))"
  APP_PID=
}

# expect_opened N: the opener was given the page N times (0: never). The
# opener runs detached, so its record may come just after the end.
expect_opened() {
  local want=$1 what=$2
  for _ in $(seq 20); do
    [ "$want" -gt 0 ] && [ -s "$WORK/opened" ] && break
    sleep 0.1
  done
  local got=0
  [ -f "$WORK/opened" ] && got=$(wc -l <"$WORK/opened")
  [ "$got" = "$want" ] || fail "$what: opened $got times: $(cat "$WORK/opened" 2>/dev/null)"
  if [ "$want" -gt 0 ]; then
    [ "$(sort -u "$WORK/opened")" = "$PAGE" ] || fail "$what: opened $(cat "$WORK/opened")"
  fi
}

echo "-- the window: 300 x 100, centred, fixed size"
start_uninstall
client_box
[ "$WIDTH x $HEIGHT" = "300 x 100" ] || fail "client size $WIDTH x $HEIGHT"
# The frame's title bar may push the client area down a little.
((X > 362 - 5 && X < 362 + 5 && Y > 334 - 5 && Y < 334 + 30)) || fail "not centred: $X,$Y"
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
grep -q 'minimum size: 300 by 100' <<<"$hints" && grep -q 'maximum size: 300 by 100' <<<"$hints" ||
  fail "resizable: $hints"

echo "-- Next with the box checked opens the page once"
click_at 240 72
expect_end "Next"
expect_opened 1 "Next checked"

echo "-- Space clears the box, Tab and Enter press Next: nothing opens"
start_uninstall
xdotool key space
xdotool key Tab
xdotool key Return
expect_end "Enter on Next"
expect_opened 0 "Next cleared"

echo "-- the close box (through the window manager) opens nothing"
start_uninstall
xdotool key alt+F4
expect_end "close box"
expect_opened 0 "close box"

echo "-- without a display it ends at once"
rm -f "$WORK/opened"
env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" -u >"$WORK/app.log" 2>&1 &
APP_PID=$!
expect_end "no display"
expect_opened 0 "no display"

echo "PASS"
