#!/usr/bin/env bash
# The settings window under Wine from the keyboard alone: the first control of
# the page has the focus, so Return at once is OK and saves; Ctrl+Tab and
# Ctrl+Shift+Tab turn the pages; Tab reaches the checked snowflake option and
# the arrows the other one, in both directions.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
start_wine

T=$SETTINGS_TITLE

echo "-- Return at open presses OK"
start_scr /c
wait_window "$T" || fail "no settings window: $(cat "$WORK/scr.log")"
wait_focus "$T" 4   # the display mode, first on the General page
xdotool key Return
expect_end
grep -q $'^customflaketype = 0\r$' "$DATA/config.ini" || fail "Return at open did not save: $(ls "$DATA")"

echo "-- pages by Ctrl+Tab; Custom Snowflake by Tab and the arrows"
start_scr /c
wait_window "$T" || fail "no settings window"
wait_focus "$T" 4
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab   # Background, Foreground, Snowflakes
wait_focus "$T" 45  # the checked option first
xdotool key Tab
wait_focus "$T" 46  # the flake type
xdotool key shift+Tab
wait_focus "$T" 45
xdotool key Down
wait_focus "$T" 48
xdotool key Tab
wait_focus "$T" 49  # the custom picture's path, enabled by the choice
xdotool key ctrl+shift+Tab
wait_focus "$T" 31  # Foreground's first control
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab   # Snowflakes, Wind, About, General
wait_focus "$T" 4
xdotool key ctrl+shift+Tab ctrl+shift+Tab ctrl+shift+Tab   # About, Wind, Snowflakes
wait_focus "$T" 48  # now the checked one
xdotool key Return
expect_end
grep -q $'^customflaketype = 1\r$' "$DATA/config.ini" || fail "Custom Snowflake not saved: $(cat "$DATA/config.ini")"

echo "-- and back to Original Snowflake with the arrows"
start_scr /c
wait_window "$T" || fail "no settings window"
wait_focus "$T" 4
xdotool key ctrl+shift+Tab ctrl+shift+Tab ctrl+shift+Tab   # About, Wind, Snowflakes
wait_focus "$T" 48
xdotool key Up
wait_focus "$T" 45
xdotool key Return
expect_end
grep -q $'^customflaketype = 0\r$' "$DATA/config.ini" || fail "Original Snowflake not saved: $(cat "$DATA/config.ini")"
echo PASS
