#!/usr/bin/env bash
# The home-page and feedback buttons hand their URLs to the desktop's opener,
# and the window stays open.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_lib.sh"
start_xvfb 1024x768x24

mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/opened"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
export FROSTLIGHT_SUPPORT_MAIL=help@vendor.example

start_settings
click $HOMEPAGE_XY
click $FEEDBACK_XY
for _ in $(seq 100); do
  [ "$(wc -l <"$WORK/opened" 2>/dev/null || echo 0)" -ge 2 ] && break
  sleep 0.1
done
expected="http://127.0.0.1:9/screensavers/frostlight.html
mailto:help@vendor.example?subject=Frostlight Screensaver 2.0 Feedback"
[ "$(cat "$WORK/opened" 2>/dev/null)" = "$expected" ] || fail "opened: $(cat "$WORK/opened" 2>/dev/null)"
still_open
click $CANCEL_XY
expect_settings_end
[ ! -e "$DATA/config.ini" ] || fail "the buttons saved config.ini"
echo "settings shell: ok"
