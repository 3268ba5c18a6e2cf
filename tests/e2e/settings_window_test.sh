#!/usr/bin/env bash
# The settings window opens at its size, centred; Enter (OK) saves, also
# from the display mode list that has the focus at open; Cancel,
# Escape and the close box after changes leave config.ini byte for byte; OK
# with "Custom Images" and an empty path shows the error box and saves nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_lib.sh"
start_xvfb 1024x768x24

# Opens centred at the stored size, whatever X and Y hold.
mkdir -p "$DATA"
printf '\xef\xbb\xbf\r\n[Window]\r\nWidth = 530\r\nHeight = 330\r\nX = 5\r\nY = 5\r\n' >"$DATA/config.ini"
start_settings
geometry=$(xdotool getwindowgeometry --shell "$SETTINGS_WIN")
eval "$geometry"
[ "$WIDTH" = 530 ] && [ "$HEIGHT" = 330 ] || fail "size ${WIDTH}x$HEIGHT"
[ $((X - 247)) -ge -2 ] && [ $((X - 247)) -le 2 ] && [ $((Y - 219)) -ge -2 ] && [ $((Y - 219)) -le 2 ] \
  || fail "not centred: $X,$Y"

# Enter presses OK: config.ini gets every group.
xdotool windowfocus --sync "$SETTINGS_WIN" key Return
expect_settings_end
grep -q $'^flakes = 500\r$' "$DATA/config.ini" || fail "OK did not save: $(cat "$DATA/config.ini")"
grep -q $'^Language = en\r$' "$DATA/config.ini" || fail "no Language after OK"

# The focus starts on the page's first control, so Tab reaches the flake
# count next; cleared, it becomes "10", selected: typing on replaces it.
write_config 'flakes = 321'
start_settings
xdotool windowfocus --sync "$SETTINGS_WIN"
sleep 0.3
xdotool key Tab ctrl+a BackSpace
sleep 0.3
xdotool type 25
xdotool key Return
expect_settings_end
grep -q $'^flakes = 25\r$' "$DATA/config.ini" || fail "cleared and typed 25: $(grep -a flakes "$DATA/config.ini")"

# Cancel, Escape and the close box after changes: the file stays as it was.
write_config 'flakes = 321' 'background = 3' 'blankr = 10'
cp "$DATA/config.ini" "$WORK/before.ini"
change_and_end() {
  start_settings
  click 330 137                       # the flake count
  xdotool key ctrl+a type 1999
  xdotool key ctrl+Next               # the Background page
  xdotool key Right                   # another background
  case $1 in
    cancel) click $CANCEL_XY ;;
    escape) xdotool key Escape ;;
    close) xdotool key alt+F4 ;;      # the window manager's close
  esac
  expect_settings_end
  cmp -s "$DATA/config.ini" "$WORK/before.ini" || fail "$1 changed config.ini"
}
change_and_end cancel
change_and_end escape

# OK with "Custom Images" and an empty path: the error box, nothing saved.
write_config 'background = 0' 'backgroundimage = '
cp "$DATA/config.ini" "$WORK/before.ini"
start_settings
click $OK_XY
box=$(wait_window '^Error$') || fail "no error box"
still_open
# The error icon: a patch of strong red that the box's text and button lack.
sleep 0.5
import -window "$box" "$WORK/error-box.png"
red=$(convert "$WORK/error-box.png" -fx 'r>0.6 && g<0.35 && b<0.35' -format '%[fx:round(mean*w*h)]' info:)
[ "$red" -ge 100 ] || fail "no error icon in the box ($red red pixels)"
cmp -s "$DATA/config.ini" "$WORK/before.ini" || fail "invalid OK saved"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || fail "the error box stays"
click $CANCEL_XY
expect_settings_end
cmp -s "$DATA/config.ini" "$WORK/before.ini" || fail "config.ini changed"
# The close box, through a window manager.
start_window_manager
change_and_end close
echo "settings window: ok"
