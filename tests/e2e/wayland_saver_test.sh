#!/usr/bin/env bash
# The screensaver run as a client of a Wayland compositor (a headless sway with
# two outputs, no X server anywhere): the scene on the first output and black
# on the second, also for a mode the output does not offer, and F12 saves it;
# the desktop as the compositor shows it under the snow
# (background 1, through grim); pointer motion, Escape, SIGTERM and the
# compositor's end end it, leaving no copy of the desktop behind.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
POINTER=${VIRTUAL_POINTER:?path of virtual_pointer}
start_sway "1024x768 640x480"
BG="200 50 20"  # sway's background colour, #c83214

# scene_shown "R G B": HEADLESS-1 shows mostly that colour with flakes over it,
# HEADLESS-2 is black.
scene_shown() {
  session_shot "$WORK/first.png" HEADLESS-1 && session_shot "$WORK/second.png" HEADLESS-2 || return 1
  SEEN="$(png_colour "$WORK/first.png" "$1") of the colour, $(png_light "$WORK/first.png") light on the first;"
  SEEN+=" $(png_colour "$WORK/second.png" "0 0 0") black on the second"
  (($(png_colour "$WORK/first.png" "$1") > 1024 * 768 / 2)) && (($(png_light "$WORK/first.png") > 50)) &&
    [ "$(png_colour "$WORK/second.png" "0 0 0")" = $((640 * 480)) ]
}

# desktop_back: both outputs show sway's background again.
desktop_back() {
  session_shot "$WORK/first.png" HEADLESS-1 && session_shot "$WORK/second.png" HEADLESS-2 &&
    [ "$(png_colour "$WORK/first.png" "$BG")" = $((1024 * 768)) ] &&
    [ "$(png_colour "$WORK/second.png" "$BG")" = $((640 * 480)) ]
}

# nothing_left: no desktop copy in the data folder, no helper folder in the runtime folder.
nothing_left() {
  [ -z "$(find "$DATA" -name 'desktop*')" ] || fail "desktop copy left: $(ls -a "$DATA")"
  [ -z "$(find "$SESSION_RUNTIME" -name 'frostlight-*')" ] || fail "grim's folder left: $(ls -a "$SESSION_RUNTIME")"
}

echo "-- -s: a plain background with snow on the first output, black on the second; SIGTERM ends it"
write_session_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"
start_session_saver -s
wait_until 10 scene_shown "20 60 140" || fail "scene not shown: $SEEN"
echo "-- F12 saves what the first output shows"
for _ in $(seq 10); do
  session_keys -k F12
  shot=$(find "$DATA" -name 'scr*.bmp' | head -n1)
  [ -n "$shot" ] && break
done
[ -n "$shot" ] || fail "no screenshot after F12"
wait_until 5 $PROBE "$shot" size >/dev/null || fail "screenshot unreadable"
[ "$($PROBE "$shot" size)" = "1024 768 32" ] || fail "screenshot size $($PROBE "$shot" size)"
(($(png_colour "$shot" "20 60 140") > 1024 * 768 / 2)) || fail "screenshot is not of the scene"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
[ "$EXIT_CODE" = 143 ] || fail "SIGTERM: exit $EXIT_CODE"
APP_PID=
wait_until 10 desktop_back || fail "the desktop did not come back"

echo "-- modes: one the output lacks falls back to the output's own, a smaller one is scaled up"
for mode in "1920 1200" "800 600"; do
  write_session_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140" "videow = ${mode% *}" \
    "videoh = ${mode#* }" "videod = 32"
  start_session_saver -s
  wait_until 10 scene_shown "20 60 140" || fail "$mode: scene not shown: $SEEN"
  kill -TERM "$APP_PID"
  wait_for_exit "$APP_PID" 10
  [ "$EXIT_CODE" = 143 ] || fail "$mode: SIGTERM: exit $EXIT_CODE"
  APP_PID=
  # The next run must not photograph this one's last frame.
  wait_until 10 desktop_back || fail "the desktop did not come back"
done

echo "-- background 1: the desktop as sway shows it, under the snow; pointer motion ends it with 0"
write_session_config "background = 1" "exiton = 0"
start_session_saver -s
wait_until 10 scene_shown "$BG" || fail "desktop not under the snow: $SEEN"
session_command "$POINTER" 10 10 10
"${SESSION_COMMAND[@]}" &
pointer_pid=$!
wait_for_exit "$APP_PID" 15
kill "$pointer_pid" 2>/dev/null || true
[ "$EXIT_CODE" = 0 ] || fail "pointer motion: exit $EXIT_CODE ($(cat "$WORK/saver.log"))"
APP_PID=
nothing_left

echo "-- exiton 2: Escape ends it with 0"
write_session_config "background = 1" "exiton = 2"
start_session_saver -s
for _ in $(seq 10); do
  session_keys -k Escape
  kill -0 "$APP_PID" 2>/dev/null || break
done
expect_exit 10
nothing_left

echo "-- the compositor ends: so does the run, with 0 and no desktop copy left"
start_session_saver -s
kill -KILL "$SWAY_PID"
expect_exit 10
nothing_left
echo PASS
