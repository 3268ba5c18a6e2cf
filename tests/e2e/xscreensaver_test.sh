#!/usr/bin/env bash
# Under the real XScreenSaver daemon: a home whose ~/.xscreensaver lists only
# Frostlight, activated and deactivated by xscreensaver-command. The daemon
# runs no hack as root, so under root it runs as nobody with a private home.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (tools/setup.sh installs it)"
start_xvfb 640x480x24

HOME_DIR=$WORK/home
DATA=$HOME_DIR/config/Larkmoor/"Frostlight Screensaver"
mkdir -p "$DATA"
printf '\xef\xbb\xbf\r\n[Screensaver]\r\nbackground = 3\r\nblankr = 20\r\nblankg = 60\r\nblankb = 140\r\n' >"$DATA/config.ini"
cat >"$HOME_DIR/.xscreensaver" <<CONFIG
mode: one
selected: 0
timeout: 0:30:00
lock: False
splash: False
fade: False
unfade: False
programs: "Frostlight" $PROGRAM --root \\n
CONFIG

as_user=()
if ((EUID == 0)); then
  chmod 755 "$WORK"
  chown -R nobody:nogroup "$HOME_DIR"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run_as_user() {
  "${as_user[@]}" env -i PATH="$PATH" HOME="$HOME_DIR" DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$HOME_DIR/config" "$@"
}

DAEMON_PID=
trap '[ -n "$DAEMON_PID" ] && kill "$DAEMON_PID" 2>/dev/null; cleanup' EXIT
run_as_user xscreensaver -no-splash >"$WORK/daemon.log" 2>&1 &
DAEMON_PID=$!
for _ in $(seq 100); do
  run_as_user xscreensaver-command -time >/dev/null 2>&1 && break
  sleep 0.1
done
run_as_user xscreensaver-command -time >/dev/null 2>&1 || fail "xscreensaver did not start: $(cat "$WORK/daemon.log")"

# Other copies of the program may run beside the test; this one runs from this path.
hack_pids() { pgrep -x -f "$PROGRAM --root" || true; }

echo "-- -activate: snow over the plain colour"
run_as_user xscreensaver-command -activate >/dev/null || fail "-activate"
hack=
for _ in $(seq 100); do
  hack=$(hack_pids)
  [ -n "$hack" ] && break
  sleep 0.1
done
[ -n "$hack" ] || fail "the hack did not start: $(cat "$WORK/daemon.log")"
shot=$WORK/shot.bmp
for _ in $(seq 100); do
  import -window root -depth 8 "BMP3:$shot"
  [ "$($PROBE "$shot" count-colour 20 60 140 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] && break
  sleep 0.1
done
[ "$($PROBE "$shot" count-colour 20 60 140 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] || fail "no background colour on the screen"
[ "$($PROBE "$shot" count-light 0 0 640 480)" -gt 100 ] || fail "no snow on the screen"

echo "-- -deactivate: the hack gone within a second, nothing left behind"
run_as_user xscreensaver-command -deactivate >/dev/null || fail "-deactivate"
# Ended, though the daemon may reap it a little later.
running() { case $(ps -o stat= -p "$1") in "" | Z*) return 1 ;; esac; }
for _ in $(seq 10); do
  running "$hack" || break
  sleep 0.1
done
! running "$hack" || fail "the hack still runs a second after -deactivate"
[ "$(ls "$DATA")" = config.ini ] || fail "left behind: $(ls "$DATA")"
echo PASS
