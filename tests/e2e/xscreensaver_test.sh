#!/usr/bin/env bash
# Under the real XScreenSaver daemon: a home whose ~/.xscreensaver lists only
# Frostlight and allows desktop grabs, activated and deactivated by
# xscreensaver-command. The daemon runs no hack as root, so under root it runs
# as nobody with a private home.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (tools/setup.sh installs it)"
start_xvfb 640x480x24
xsetroot -solid rgb:c8/32/14
DESKTOP="200 50 20"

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
grabDesktopImages: True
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

# activate R G B: the hack started by -activate shows snow over that colour on
# most of the screen; sets HACK.
activate() {
  run_as_user xscreensaver-command -activate >/dev/null || fail "-activate"
  HACK=
  for _ in $(seq 100); do
    HACK=$(hack_pids)
    [ -n "$HACK" ] && break
    sleep 0.1
  done
  [ -n "$HACK" ] || fail "the hack did not start: $(cat "$WORK/daemon.log")"
  local shot=$WORK/shot.bmp
  for _ in $(seq 100); do
    import -window root -depth 8 "BMP3:$shot"
    [ "$($PROBE "$shot" count-colour "$@" 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] && break
    sleep 0.1
  done
  [ "$($PROBE "$shot" count-colour "$@" 0 0 640 480 4)" -gt $((640 * 480 / 3)) ] || fail "not $* on the screen"
  [ "$($PROBE "$shot" count-light 0 0 640 480)" -gt 100 ] || fail "no snow on the screen"
}

# deactivate: the hack gone soon, nothing left behind. The hack itself ends
# within milliseconds of SIGTERM (framework_test.sh); what is timed here starts
# when the daemon reports the screen unblanked. A daemon slowed by a loaded
# machine can still report it blanked after the command: it is asked again, as
# a user would move the mouse again.
running() { case $(ps -o stat= -p "$1") in "" | Z*) return 1 ;; esac; }
blanked() { run_as_user xscreensaver-command -time 2>/dev/null | grep "screen blanked" >/dev/null; }
deactivate() {
  local unblanked_polls=0
  for attempt in $(seq 100); do
    if ((attempt % 20 == 1)) && blanked; then
      run_as_user xscreensaver-command -deactivate >/dev/null || fail "-deactivate"
    fi
    running "$HACK" || break
    blanked || unblanked_polls=$((unblanked_polls + 1))
    ((unblanked_polls < 30)) || break
    sleep 0.1
  done
  running "$HACK" && fail "the hack still runs 3 s after the daemon unblanked ($(run_as_user xscreensaver-command -time 2>&1); $(ps -o pid,stat,wchan:20,args -p "$HACK"); $(cat "$WORK/daemon.log"))"
  [ "$(ls "$DATA")" = config.ini ] || fail "left behind: $(ls "$DATA")"
}

echo "-- -activate: snow over the plain colour; -deactivate ends it"
activate 20 60 140
deactivate

echo "-- background 1: snow over the desktop the daemon photographed before blanking"
sed -i 's/background = 3/background = 1/' "$DATA/config.ini"
# shellcheck disable=SC2086 # a list of three numbers, split on purpose
activate $DESKTOP
deactivate
echo PASS
