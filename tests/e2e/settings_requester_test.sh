#!/usr/bin/env bash
# The foreground picture's browse button opens the toolkit's file requester
# titled "Open Image"; the file chosen there replaces the path, and OK saves it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_lib.sh"
start_xvfb 1024x768x24

mkdir -p "$WORK/pictures"
"$E2E_FIXTURES" quadrants-png "$WORK/pictures/chosen.png"
write_config 'foreground = 1' "foregroundimage = $WORK/pictures/old.png"
start_settings
# The Foreground page, by Ctrl+Tab and Ctrl+Shift+Tab.
xdotool windowfocus --sync "$SETTINGS_WIN" key ctrl+Tab ctrl+Tab ctrl+Tab ctrl+shift+Tab
sleep 0.3
click $FOREGROUND_BROWSE_XY
requester=$(wait_window '^Open Image$') || fail "no file requester"
xdotool windowfocus --sync "$requester" key ctrl+l ctrl+a
xdotool type "$WORK/pictures/chosen.png"
# Return may first close the name completion; press it until the requester goes.
for _ in $(seq 10); do
  sleep 0.5
  xdotool search --onlyvisible --name '^Open Image$' >/dev/null 2>&1 || break
  xdotool key Return
done
! xdotool search --onlyvisible --name '^Open Image$' >/dev/null 2>&1 || fail "the requester stays"
xdotool windowfocus --sync "$SETTINGS_WIN"
click $OK_XY
expect_settings_end
grep -q "^foregroundimage = $WORK/pictures/chosen.png"$'\r$' "$DATA/config.ini" \
  || fail "saved: $(grep -a foregroundimage "$DATA/config.ini")"
echo "settings requester: ok"
