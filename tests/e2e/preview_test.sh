#!/usr/bin/env bash
# The preview in another program's window: the picture at the top-left of a
# child filling the area, and the ways it ends (close request, the area
# destroyed, a signal), all with exit code 0; hostile window numbers end at
# once; then the same under a window manager.
source "$(dirname "$0")/lib.sh"
FIXTURES=${PREVIEW_FIXTURES:?preview fixture program}
PICTURE=${FROSTLIGHT_SOURCE_DIR:?}/assets/pictures/preview.bmp
start_xvfb 640x480x24

HOST_PID=
PARENT=
trap '[ -n "$HOST_PID" ] && kill "$HOST_PID" 2>/dev/null; cleanup' EXIT

# open_area WxH: a window standing in for the preview area; sets PARENT.
open_area() {
  hold_window "$1"
  HOST_PID=$HELD_PID
  PARENT=$HELD_WINDOW
}

close_area() {
  kill "$HOST_PID" 2>/dev/null || true
  wait "$HOST_PID" 2>/dev/null || true
  HOST_PID=
}

# start_preview ARGS...: runs the program and waits for its picture in PARENT.
start_preview() {
  "$PROGRAM" "$@" >"$WORK/preview.log" 2>&1 &
  APP_PID=$!
  "$FIXTURES" check-preview "$PARENT" "$PICTURE" >/dev/null || fail "preview not shown ($*): $(cat "$WORK/preview.log")"
}

expect_end() {
  wait_for_exit "$APP_PID" 10
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit $EXIT_CODE ($(cat "$WORK/preview.log"))"
  APP_PID=
}

preview_cycle() {
  echo "-- /p ID: the picture top-left, the area's colour elsewhere; a close request ends it"
  open_area 300x200
  start_preview /p "$PARENT"
  child=$("$FIXTURES" child-of "$PARENT")
  [ "$("$FIXTURES" size "$child")" = 300x200 ] || fail "child size $("$FIXTURES" size "$child")"
  [ -n "${PREVIEW_SCREENSHOT:-}" ] && "$FIXTURES" screenshot "$PARENT" "$PREVIEW_SCREENSHOT"
  "$FIXTURES" close "$child"
  expect_end "close request"
  close_area

  echo "-- -p:ID: the area following its parent's size; destroying the area ends it"
  open_area 200x150
  start_preview "-p:$PARENT"
  child=$("$FIXTURES" child-of "$PARENT")
  xdotool windowsize "$PARENT" 320 240
  for _ in $(seq 100); do
    [ "$("$FIXTURES" size "$child")" = 320x240 ] && break
    sleep 0.1
  done
  [ "$("$FIXTURES" size "$child")" = 320x240 ] || fail "child did not follow: $("$FIXTURES" size "$child")"
  close_area
  expect_end "area destroyed"

  echo "-- -l ID: SIGTERM and SIGINT end it"
  for signal in TERM INT; do
    open_area 160x120
    start_preview -l "$PARENT"
    kill -s "$signal" "$APP_PID"
    expect_end "SIG$signal"
    close_area
  done
}

preview_cycle

children() { xwininfo -children -id "$1" | grep -c '^ *0x' || true; }

echo "-- no usable window: ends at once, shows nothing"
open_area 100x80
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
before=$(children "$root")
# Beyond 32 bits: cut to 32 bits it would name the area.
beyond=$(((1 << 32) + PARENT))
for args in "/p" "/p 0" "/p 12345" "/p -5" "/p -$PARENT" "/p 99999999999999999999" "/p $beyond" "/p $root" \
  "/p:$((root))"; do
  # shellcheck disable=SC2086
  "$PROGRAM" $args >"$WORK/preview.log" 2>&1 &
  APP_PID=$!
  expect_end "$args"
done
[ "$(children "$root")" = "$before" ] || fail "a window was left on the root"
[ "$(children "$PARENT")" = 0 ] || fail "a window was made in the area"
close_area

echo "-- the same under a window manager"
start_window_manager
preview_cycle
echo PASS
