#!/usr/bin/env bash
# The settings window under Wine: every page shows; a flake count typed in and
# confirmed with Enter (OK, the default button) is saved, also after a cleared
# field was corrected to "10" (selected, so typing on replaces it); Cancel and
# Escape after changes leave config.ini byte for byte. The framework switches
# of other systems open it like any other switch.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
start_wine

mkdir -p "$DATA"
printf '\xef\xbb\xbf\r\n[Screensaver]\r\nflakes = 321\r\n' >"$DATA/config.ini"

# type_flakes N: replaces the flake count on the first page.
type_flakes() {
  click_control "$SETTINGS_TITLE" 7
  xdotool key End shift+Home
  xdotool type "$1"
}

start_scr /c
wait_window "$SETTINGS_TITLE" || fail "no settings window: $(cat "$WORK/scr.log")"
shoot settings-general
for page in background foreground snowflakes wind about; do
  xdotool key ctrl+Next
  shoot "settings-$page"
done
xdotool key ctrl+Next   # around to the first page again
type_flakes 777
xdotool key Return
expect_end
grep -q $'^flakes = 777\r$' "$DATA/config.ini" || fail "OK did not save: $(cat "$DATA/config.ini")"

start_scr /c
wait_window "$SETTINGS_TITLE" || fail "no settings window: $(cat "$WORK/scr.log")"
click_control "$SETTINGS_TITLE" 7
xdotool key End shift+Home BackSpace
sleep 0.5
xdotool type 25
xdotool key Return
expect_end
grep -q $'^flakes = 25\r$' "$DATA/config.ini" || fail "cleared and typed 25: $(grep -a flakes "$DATA/config.ini")"

for switch in -root "-window-id 4194305" XSCREENSAVER_WINDOW; do
  if [ "$switch" = XSCREENSAVER_WINDOW ]; then
    XSCREENSAVER_WINDOW=4194305 start_scr
  else
    # shellcheck disable=SC2086
    start_scr $switch
  fi
  wait_window "$SETTINGS_TITLE" || fail "$switch: no settings window: $(cat "$WORK/scr.log")"
  xdotool key Escape
  expect_end
done

cp "$DATA/config.ini" "$WORK/before.ini"
for end in cancel escape close; do
  start_scr /c
  wait_window "$SETTINGS_TITLE" || fail "no settings window ($end)"
  type_flakes 1999
  case $end in
    cancel) click_control "$SETTINGS_TITLE" 104 ;;
    escape) xdotool key Escape ;;
    close) tool close "$(tool find "$SETTINGS_TITLE")" ;;
  esac
  expect_end
  cmp -s "$DATA/config.ini" "$WORK/before.ini" || fail "$end changed config.ini"
done
