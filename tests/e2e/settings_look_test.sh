#!/usr/bin/env bash
# The settings window at the default 96-dpi text looks as it was laid out,
# pixel for pixel (the signature of its picture below: a change to it must be
# meant); with text half as large again the window grows by half.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_lib.sh"
start_xvfb 1024x768x24
LOOK=3fc7babb77e0f6a0fd94e5d6df76f9910f08132fa1dc6d4522c4d59482bb08e0

start_settings
sleep 1
import -window "$SETTINGS_WIN" "$WORK/general.png"
look=$(identify -format '%#' "$WORK/general.png")
if [ "$look" != "$LOOK" ]; then
  mkdir -p "${FROSTLIGHT_BUILD_DIR:-$WORK}/screenshots"
  cp "$WORK/general.png" "${FROSTLIGHT_BUILD_DIR:-$WORK}/screenshots/settings-general.png"
  fail "the window looks different: $look (picture in ${FROSTLIGHT_BUILD_DIR:-$WORK}/screenshots)"
fi
click $CANCEL_XY
expect_settings_end

GDK_DPI_SCALE=1.5 start_settings
eval "$(xdotool getwindowgeometry --shell "$SETTINGS_WIN")"
[ "$WIDTH" = 795 ] && [ "$HEIGHT" = 495 ] || fail "at 1.5 times the text: ${WIDTH}x$HEIGHT"
xdotool key Escape
expect_settings_end
echo "settings look: ok"
