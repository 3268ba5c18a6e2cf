#!/bin/bash
# Two monitors under Wine (an Xorg of the dummy driver with two RandR outputs),
# the second right of the primary and then left of it, at negative Windows
# coordinates: the run shows the scene on the primary and black on the other,
# so that no monitor shows the desktop; a click on the other monitor takes
# nothing from the run, motion there ends it; the settings window opens
# centred on the monitor of its owner.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
source "$(dirname "$0")/../e2e/pixel_checks.sh"
source "$(dirname "$0")/../e2e/dummy_xorg.sh"
start_two_monitors right-of

# check_layout SIDE OTHER_X OTHER_LEFT: the second monitor SIDE of the primary,
# at OTHER_X in X's coordinates and at OTHER_LEFT in Windows'.
check_layout() {
  local side=$1 other_x=$2 other_left=$3 primary_x=$((800 - $2))
  xrandr --output DUMMY1 "--$side" DUMMY0 || fail "no layout $side"
  restart_wine
  [ "$(tool monitors | tr '\n' ' ')" = "0 0 800 600 $other_left 0 $((other_left + 800)) 600 " ] ||
    fail "Wine sees other monitors: $(tool monitors)"

  echo "-- $side: the scene on the primary, black on the other"
  write_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140" "exiton = 0"
  # The pointer waits on the other monitor.
  xdotool mousemove $((other_x + 400)) 300
  start_scr /s
  wait_window "$SAVER_TITLE" || fail "no display: $(cat "$WORK/scr.log")"
  expect_run_shown "$primary_x" "$other_x" "20 60 140"

  echo "-- $side: a click on the other monitor goes on, motion there ends the run"
  xdotool click 1
  sleep 1
  kill -0 "$APP_PID" 2>/dev/null || fail "a click on the other monitor ended the run"
  shoot_monitors
  expect_count "$MONITORS_SHOT" $((800 * 600)) count-colour 0 0 0 "$other_x" 0 800 600
  xdotool mousemove_relative -- 0 100
  expect_end 20
  expect_desktop_back

  echo "-- $side: the settings window centred on its owner's monitor"
  start_host
  tool move "$HOST" $((other_left + 100)) 100 || fail "the host did not move"
  start_scr /c
  wait_window "$SETTINGS_TITLE" || fail "no settings window: $(cat "$WORK/scr.log")"
  local left top right bottom off_x off_y
  read -r left top right bottom < <(tool rect "$SETTINGS_TITLE")
  off_x=$(((left + right) / 2 - (other_left + 400)))
  off_y=$(((top + bottom) / 2 - 300))
  ((off_x * off_x <= 1 && off_y * off_y <= 1)) || fail "settings window at $left $top $right $bottom"
  tool close "$(tool find "$SETTINGS_TITLE")"
  expect_end 20
  tool close "$HOST"
}

check_layout right-of 800 800
check_layout left-of 0 -800
echo "PASS"
