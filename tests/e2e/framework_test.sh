#!/usr/bin/env bash
# The program as a screensaver framework's display hack: the scene inside the
# window it is given and nowhere else, overrides from the command line, the
# desktop through the framework's image helper where the user allows it, ends by
# SIGTERM or by the window's loss with code 0 and no file left, numbers that
# name no window end at once.
# shellcheck disable=SC2086 # BLUE and BOX are lists of numbers, split on purpose
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
start_xvfb 640x480x24
write_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"
BLUE="20 60 140"
# The image helper follows the user's ~/.xscreensaver; the test's own decides.
export HOME=$WORK/home
mkdir -p "$HOME"
allow_desktop() { printf 'grabDesktopImages:\t%s\n' "$1" >"$HOME/.xscreensaver"; }
DESKTOP="200 50 20"
xsetroot -solid rgb:c8/32/14

HOST_PID=
trap '[ -n "$HOST_PID" ] && kill "$HOST_PID" 2>/dev/null; cleanup' EXIT

# open_window WxH: a window standing in for the framework's; sets WIN and its
# place on the screen as X Y W H in BOX.
open_window() {
  hold_window "$1"
  HOST_PID=$HELD_PID
  WIN=$HELD_WINDOW
  BOX=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
}

shot() { import -window root -depth 8 "BMP3:$WORK/$1.bmp" && echo "$WORK/$1.bmp"; }

# wait_for_colour BMPNAME R G B X Y W H: polls screenshots until the box shows that colour.
wait_for_colour() {
  local name=$1 r=$2 g=$3 b=$4
  shift 4
  for _ in $(seq 100); do
    [ "$($PROBE "$(shot "$name")" count-colour "$r" "$g" "$b" "$@" 4)" -gt 1000 ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "hack ended early: $(cat "$WORK/hack.log")"
    sleep 0.1
  done
  fail "no $r $g $b in $*"
}

start_hack() {
  "$PROGRAM" "$@" >"$WORK/hack.log" 2>&1 &
  APP_PID=$!
}

# stop_hack: SIGTERM ends it with code 0, leaving only config.ini behind.
stop_hack() {
  local started ms
  started=$(date +%s%N)
  kill -TERM "$APP_PID"
  wait_for_exit "$APP_PID" 10
  ms=$((($(date +%s%N) - started) / 1000000))
  [ "$EXIT_CODE" = 0 ] || fail "SIGTERM: exit $EXIT_CODE ($(cat "$WORK/hack.log"))"
  echo "   ended $ms ms after SIGTERM"
  APP_PID=
  [ "$(ls "$DATA")" = config.ini ] || fail "left behind: $(ls "$DATA")"
}

echo "-- -window-id: the colour and snow inside the window, nothing outside"
open_window 300x200
before=$(shot before)
start_hack -window-id "$WIN"
wait_for_colour inside $BLUE $BOX
sleep 1
after=$(shot after)
set -- $BOX
inside=$($PROBE "$after" count-colour $BLUE "$@" 4)
[ "$inside" -gt $(($3 * $4 / 3)) ] || fail "only $inside background pixels in the window"
[ "$($PROBE "$after" count-light "$@")" -gt 50 ] || fail "no snow in the window"
[ "$($PROBE "$after" count-colour $BLUE 0 0 640 480 4)" = "$inside" ] || fail "background colour outside the window"
# Outside the window the screen is as it was: compare whole-screen light pixels less the window's.
outside_before=$(($($PROBE "$before" count-light 0 0 640 480) - $($PROBE "$before" count-light "$@")))
outside_after=$(($($PROBE "$after" count-light 0 0 640 480) - $($PROBE "$after" count-light "$@")))
[ "$outside_before" = "$outside_after" ] || fail "drawn outside the window ($outside_before -> $outside_after light pixels)"
stop_hack

echo "-- XSCREENSAVER_WINDOW (hex) with --root; --background 1, desktop not allowed, no wallpaper: black"
allow_desktop False
XSCREENSAVER_WINDOW=$(printf '0x%x' "$WIN") start_hack --root --background 1 --flakes 50
wait_for_colour black 0 0 0 "$@"
[ "$($PROBE "$WORK/black.bmp" count-colour $BLUE "$@" 4)" = 0 ] || fail "the override did not hold"
[ "$($PROBE "$WORK/black.bmp" count-colour $DESKTOP "$@" 4)" = 0 ] || fail "the desktop shown though not allowed"
stop_hack

echo "-- --background 1: the desktop under the snow, from the framework's image helper"
allow_desktop True
start_hack -window-id "$WIN" --background 1 --flakes 50
wait_for_colour desktop $DESKTOP "$@"
# The first frames over the desktop may come before the flakes have fallen into view.
for _ in $(seq 30); do
  [ "$($PROBE "$(shot desktop)" count-light "$@")" -gt 20 ] && break
  sleep 0.1
done
[ "$($PROBE "$WORK/desktop.bmp" count-light "$@")" -gt 20 ] || fail "no snow over the desktop"
stop_hack

echo "-- an image helper that hangs: the snow starts anyway, SIGTERM ends both at once"
allow_desktop True
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xscreensaver-getimage" <<SCRIPT
#!/bin/sh
echo \$\$ >"$WORK/helper.pid"
sleep 600 &
echo \$! >"$WORK/helper-child.pid"
wait
SCRIPT
chmod +x "$WORK/bin/xscreensaver-getimage"
# The window shows the desktop from the case before: black is the hack's
# drawing, long before the helper would end by itself.
started=$(date +%s%N)
PATH="$WORK/bin:$PATH" start_hack -window-id "$WIN" --background 1 --flakes 50
wait_for_colour hung 0 0 0 "$@"
echo "   drew $((($(date +%s%N) - started) / 1000000)) ms after the start"
stop_hack
rm -f "$WORK/helper.pid" "$WORK/helper-child.pid"
PATH="$WORK/bin:$PATH" start_hack -window-id "$WIN" --background 1 --flakes 50
for _ in $(seq 100); do
  [ -s "$WORK/helper-child.pid" ] && break
  sleep 0.1
done
[ -s "$WORK/helper-child.pid" ] || fail "the image helper did not start"
stop_hack
gone() { case $(ps -o stat= -p "$1") in "" | Z*) return 0 ;; esac; return 1; }
while read -r pid; do
  for _ in $(seq 50); do
    gone "$pid" && break
    sleep 0.1
  done
  gone "$pid" || fail "image helper process $pid left running"
done < <(cat "$WORK/helper.pid" "$WORK/helper-child.pid")
[ "$(grep -c 'background = 3' "$DATA/config.ini")" = 1 ] || fail "config.ini changed"

echo "-- the window destroyed while the hack draws"
start_hack -window-id "$WIN"
wait_for_colour inside $BLUE "$@"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true
HOST_PID=
wait_for_exit "$APP_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "window destroyed: exit $EXIT_CODE ($(cat "$WORK/hack.log"))"
! grep -qi 'error' "$WORK/hack.log" || fail "error output: $(cat "$WORK/hack.log")"
APP_PID=
[ "$(ls "$DATA")" = config.ini ] || fail "left behind: $(ls "$DATA")"

echo "-- numbers that name no window end at once, drawing nothing"
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
for args in "-window-id" "-window-id abc" "-window-id 12345" "--window-id=-5" "-window-id $(((1 << 32) + root))"; do
  # shellcheck disable=SC2086
  start_hack $args
  wait_for_exit "$APP_PID" 10
  [ "$EXIT_CODE" = 0 ] || fail "$args: exit $EXIT_CODE ($(cat "$WORK/hack.log"))"
  APP_PID=
done

echo "-- -root: the whole screen"
start_hack -root
wait_for_colour root $BLUE 0 0 640 480
[ "$($PROBE "$WORK/root.bmp" count-colour $BLUE 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] || fail "root not covered"
stop_hack
echo PASS
