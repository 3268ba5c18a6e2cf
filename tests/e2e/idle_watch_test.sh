#!/usr/bin/env bash
# The idle watcher on X11 (the server's idle count), with a private session
# bus for inhibitors: a run after the idle time, input ends it, another run
# after the next idle stretch; one watcher per session; SIGTERM ends both;
# inhibit requests and XResetScreenSaver keep runs off; another screensaver
# (on the bus or XScreenSaver's daemon) makes it refuse.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
source "$(dirname "$0")/idle_lib.sh"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (tools/setup.sh installs it)"
start_xvfb 640x480x24
write_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"
IDLE=0.05  # minutes: 3 s

start_session_bus

# run_shows: the run's full-screen window is up, and takes input.
run_shows() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$SAVER_TITLE\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the run shows no window"
}

# end_the_run: input ends the run that shows.
end_the_run() {
  run_shows
  xdotool mousemove_relative -- 100 100
  run_gone "$RUN_PID" 10
  xdotool mousemove 10 10
}

# screen_shows R G B: snow over that colour on most of the screen, soon.
screen_shows() {
  local shot=$WORK/shot.bmp
  for _ in $(seq 100); do
    import -window root -depth 8 "BMP3:$shot"
    [ "$($PROBE "$shot" count-colour "$@" 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] &&
      [ "$($PROBE "$shot" count-light 0 0 640 480)" -gt 100 ] && return 0
    sleep 0.1
  done
  fail "no snow over $* on the screen"
}

echo "-- a run after the idle time, showing the scene"
launched=$(date +%s%N)
start_watcher -- "$IDLE"
wait_for_run 20
waited=$((($(date +%s%N) - launched) / 1000000))
((waited >= 3000)) || fail "the run started after $waited ms, before the idle time"
screen_shows 20 60 140

echo "-- a second watcher ends at once"
code=0
timeout -s KILL 10 "$PROGRAM" --idle "$IDLE" 2>"$WORK/second.log" || code=$?
[ "$code" = 1 ] || fail "second watcher exit: $code"
grep -q "already runs" "$WORK/second.log" || fail "second watcher said: $(cat "$WORK/second.log")"

echo "-- input ends the run; the next idle stretch starts another"
first=$RUN_PID
end_the_run
wait_for_run 20
[ "$RUN_PID" != "$first" ] || fail "the same run"
screen_shows 20 60 140

echo "-- SIGTERM ends the watcher and its run"
end_watcher

echo "-- an inhibit request keeps runs off until taken back"
start_watcher -- "$IDLE"
mkfifo "$WORK/release"
exec 9<>"$WORK/release"  # read and write: opening does not wait for a reader
bus_client inhibited inhibit release <&9
no_run_for 7
echo >&9
wait_for_run 10
end_the_run

echo "-- a request whose caller left the bus no longer counts"
exec 9>&-
kill "$CLIENT"
bus_client inhibited inhibit
no_run_for 7
kill "$CLIENT"
wait_for_run 10
end_the_run

echo "-- XResetScreenSaver counts as input"
no_run_for 7 xset s reset
wait_for_run 10
end_watcher

echo "-- beside another screensaver on the bus it refuses"
bus_client owned own org.xfce.ScreenSaver
code=0
timeout -s KILL 10 "$PROGRAM" --idle "$IDLE" 2>"$WORK/refused.log" || code=$?
[ "$code" = 1 ] || fail "watcher beside xfce4-screensaver: exit $code"
grep -q "xfce4-screensaver is already" "$WORK/refused.log" || fail "said: $(cat "$WORK/refused.log")"
kill "$CLIENT"

echo "-- beside XScreenSaver's daemon it refuses"
HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR"
as_user=()
if ((EUID == 0)); then
  chown -R nobody:nogroup "$HOME_DIR"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${as_user[@]}" env -i PATH="$PATH" HOME="$HOME_DIR" DISPLAY="$DISPLAY" xscreensaver -no-splash >"$WORK/daemon.log" 2>&1 &
DAEMON_PID=$!
HELPERS+=($!)
for _ in $(seq 100); do
  "${as_user[@]}" env -i PATH="$PATH" HOME="$HOME_DIR" DISPLAY="$DISPLAY" xscreensaver-command -version \
    >/dev/null 2>&1 && break
  sleep 0.1
done
code=0
timeout -s KILL 10 "$PROGRAM" --idle "$IDLE" 2>"$WORK/refused.log" || code=$?
kill "$DAEMON_PID"
[ "$code" = 1 ] || fail "watcher beside XScreenSaver: exit $code"
grep -q "XScreenSaver is already" "$WORK/refused.log" || fail "said: $(cat "$WORK/refused.log")"
echo PASS
