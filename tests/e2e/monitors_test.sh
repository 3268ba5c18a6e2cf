#!/usr/bin/env bash
# Two monitors side by side (an Xorg of the dummy driver with two RandR
# outputs): the run shows the scene on the first and covers the second in
# black, so that no monitor shows the desktop; both come back afterwards.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
# Xorg opens its configuration from any path only for root.
((EUID == 0)) || { echo "SKIP: Xorg with a private configuration needs root"; exit 77; }
[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || fail "xserver-xorg-video-dummy is not installed (tools/setup.sh installs it)"

cat >"$WORK/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 1600 600
  EndSubSection
EndSection
CONF
Xorg -noreset -nolisten tcp -sharevts -novtswitch -config "$WORK/xorg.conf" -logfile "$WORK/xorg.log" \
  -displayfd 8 8>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xorg did not start: $(tail -5 "$WORK/xorg.log")"
export DISPLAY=":$(head -n1 "$WORK/display")"
xrandr --addmode DUMMY1 800x600 && xrandr --output DUMMY1 --mode 800x600 --right-of DUMMY0 ||
  fail "no second output"
[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "$(xrandr --listmonitors)"
xsetroot -solid '#ff0000'

write_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"
shot=$WORK/shot.bmp
take() { import -window root -depth 8 "BMP3:$shot"; }

echo "-- -s: the scene on the first monitor, black on the second"
start_saver -s
for _ in $(seq 100); do
  take
  [ "$($PROBE "$shot" count-colour 0 0 0 800 0 800 600)" = $((800 * 600)) ] &&
    [ "$($PROBE "$shot" count-colour 255 0 0 0 0 1600 600)" = 0 ] && break
  sleep 0.1
done
expect_count "$shot" $((800 * 600)) count-colour 0 0 0 800 0 800 600
expect_count "$shot" 0 count-colour 255 0 0 0 0 1600 600
[ "$($PROBE "$shot" count-colour 20 60 140 0 0 800 600 4)" -gt $((800 * 600 / 3)) ] || fail "no scene on the first monitor"

echo "-- ended: the desktop is back on both"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
[ "$EXIT_CODE" = 143 ] || fail "SIGTERM: exit $EXIT_CODE"
APP_PID=
for _ in $(seq 50); do
  take
  [ "$($PROBE "$shot" count-colour 255 0 0 0 0 1600 600)" = $((1600 * 600)) ] && break
  sleep 0.1
done
expect_count "$shot" $((1600 * 600)) count-colour 255 0 0 0 0 1600 600
echo PASS
