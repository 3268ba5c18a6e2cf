# Two monitors for the end-to-end tests: an Xorg of the dummy driver with two
# 800 x 600 RandR outputs, DUMMY0 the primary, the desktop red. Source after
# lib.sh and pixel_checks.sh; needs root (Xorg opens a private configuration
# only for root) and xserver-xorg-video-dummy.
MONITORS_SHOT=$WORK/monitors.bmp

# start_two_monitors [left-of|right-of]: the server on a free display number
# (in XVFB_PID, so that the clean-up ends it), DUMMY1 that side of DUMMY0.
start_two_monitors() {
  local side=${1:-right-of}
  ((EUID == 0)) || { echo "SKIP: Xorg with a private configuration needs root"; exit 77; }
  [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
    fail "xserver-xorg-video-dummy is not installed (tools/setup.sh installs it)"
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
  : >"$WORK/display"
  Xorg -noreset -nolisten tcp -sharevts -novtswitch -config "$WORK/xorg.conf" -logfile "$WORK/xorg.log" \
    -displayfd 8 8>"$WORK/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xorg did not start: $(tail -5 "$WORK/xorg.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  xrandr --addmode DUMMY1 800x600 && xrandr --output DUMMY1 --mode 800x600 "--$side" DUMMY0 &&
    xrandr --output DUMMY0 --primary || fail "no second output"
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "$(xrandr --listmonitors)"
  xsetroot -solid '#ff0000'
}

# shoot_monitors: both monitors into $MONITORS_SHOT.
shoot_monitors() { import -window root -depth 8 "BMP3:$MONITORS_SHOT"; }

# expect_run_shown PRIMARY_X OTHER_X "R G B": soon no desktop shows, the
# monitor at OTHER_X (in X's coordinates) is black, and the one at PRIMARY_X
# mostly the run's blank colour.
expect_run_shown() {
  local primary_x=$1 other_x=$2 colour=$3
  for _ in $(seq 100); do
    shoot_monitors
    [ "$($PROBE "$MONITORS_SHOT" count-colour 0 0 0 "$other_x" 0 800 600)" = $((800 * 600)) ] &&
      [ "$($PROBE "$MONITORS_SHOT" count-colour 255 0 0 0 0 1600 600)" = 0 ] && break
    sleep 0.1
  done
  expect_count "$MONITORS_SHOT" $((800 * 600)) count-colour 0 0 0 "$other_x" 0 800 600
  expect_count "$MONITORS_SHOT" 0 count-colour 255 0 0 0 0 1600 600
  # shellcheck disable=SC2086
  [ "$($PROBE "$MONITORS_SHOT" count-colour $colour "$primary_x" 0 800 600 4)" -gt $((800 * 600 / 3)) ] ||
    fail "no scene on the primary monitor"
}

# expect_desktop_back: soon the desktop shows on both monitors again.
expect_desktop_back() {
  for _ in $(seq 50); do
    shoot_monitors
    [ "$($PROBE "$MONITORS_SHOT" count-colour 255 0 0 0 0 1600 600)" = $((1600 * 600)) ] && break
    sleep 0.1
  done
  expect_count "$MONITORS_SHOT" $((1600 * 600)) count-colour 255 0 0 0 0 1600 600
}
