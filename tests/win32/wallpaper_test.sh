#!/bin/bash
# /s with the wallpaper as background (background = 2) under Wine when the
# chosen picture has gone: the system's transcoded copy shows; without one,
# and with no picture chosen at all, the desktop's colour. No error box, and
# no wallpaper copy left after the run.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
source "$(dirname "$0")/../e2e/pixel_checks.sh"
start_wine 640x480x24
themes="$WINE_PREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Themes"
shot=$WORK/shot.bmp

desktop_key() { "$WINE_RUN" "$WINE_PREFIX" reg add "HKCU\\Control Panel\\$1" /v "$2" /d "$3" /f >/dev/null 2>&1; }
# The prefix is shared: the values go again, whatever the outcome.
forget_keys() {
  for value in "Desktop Wallpaper" "Desktop WallpaperStyle" "Colors Background"; do
    set -- $value
    "$WINE_RUN" "$WINE_PREFIX" reg delete "HKCU\\Control Panel\\$1" /v "$2" /f >/dev/null 2>&1 || true
  done
  rm -f "$themes/TranscodedWallpaper"
  wine_cleanup
}
trap forget_keys EXIT
desktop_key Colors Background "0 128 0"
desktop_key Desktop WallpaperStyle 2

# expect_background "R G B": /s shows that colour over most of the screen,
# then ends cleanly on motion.
expect_background() {
  local colour=$1 count=0
  write_config "background = 2" "exiton = 0" "flakes = 10"
  start_scr /s
  wait_window "$SAVER_TITLE" || fail "no display: $(cat "$WORK/scr.log")"
  for _ in $(seq 50); do
    import -window root -depth 8 "BMP3:$shot"
    # shellcheck disable=SC2086
    count=$($PROBE "$shot" count-colour $colour 0 0 640 480 8)
    ((count > 640 * 480 * 9 / 10)) && break
    sleep 0.1
  done
  ((count > 640 * 480 * 9 / 10)) || fail "the background is not $colour: $count pixels"
  xdotool mousemove_relative -- 100 100
  expect_end 20
  [ ! -e "$DATA/wallpaper.bmp" ] || fail "wallpaper.bmp left behind"
}

echo "-- the chosen file has gone: the system's transcoded copy"
desktop_key Desktop Wallpaper 'C:\\gone\\holiday.jpg'
mkdir -p "$themes"
convert -size 16x16 xc:'#3060c0' "BMP3:$themes/TranscodedWallpaper"
expect_background "48 96 192"

echo "-- no copy either: the desktop's colour"
rm -f "$themes/TranscodedWallpaper"
expect_background "0 128 0"

echo "-- no picture chosen: the desktop's colour"
desktop_key Desktop Wallpaper ''
expect_background "0 128 0"
echo "PASS"
