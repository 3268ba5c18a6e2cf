#!/bin/bash
# frostlight.scr /s under Wine: snow on a blue screen, F12, the exit rules of the
# mouse and the keyboard, the fallback from a mode the display cannot show,
# and a second instance that ends at once.
source "$(dirname "$0")/wine.sh"
start_wine 1024x768x24

blue_snow=("background = 3" "blankr = 0" "blankg = 0" "blankb = 255" "flakes = 400" "flakesize = 17")

# wait_for_saver: until the full-screen window shows.
wait_for_saver() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "^$SAVER_TITLE\$" >/dev/null 2>&1 && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "saver ended early: $(cat "$WORK/scr.log")"
    sleep 0.1
  done
  fail "saver window did not appear"
}

# Light pixels of flakes wanted in a screenshot of the snow.
flakes_wanted=50

# snow_shot NAME: once the whole X screen is mostly blue with some light
# pixels (flakes), prints the path of that screenshot (a 24-bit BMP).
snow_shot() {
  local shot=$WORK/$1.bmp blue light
  for _ in $(seq 100); do
    import -window root -type TrueColor "BMP3:$shot"
    blue=$($PROBE "$shot" count-colour 0 0 255 0 0 1024 768 8)
    light=$($PROBE "$shot" count-light 0 0 1024 768)
    if ((blue > 1024 * 768 / 2 && light > flakes_wanted)); then
      echo "$shot"
      return 0
    fi
    sleep 0.2
  done
  fail "no snow on blue: $blue blue, $light light pixels"
}

# expect_scr_exit SECONDS: the saver ends within the time with exit code 0.
expect_scr_exit() {
  wait_for_exit "$APP_PID" "$1"
  [ "$EXIT_CODE" = 0 ] || fail "saver exit: $EXIT_CODE ($(cat "$WORK/scr.log"))"
  APP_PID=
}

# A fresh server takes the pointer where X has it.
xdotool mousemove 512 384

echo "-- /s shows snow on blue; F12 saves the screen; a second instance ends at once; mouse motion ends it"
write_config "${blue_snow[@]}" "exiton = 0" "videow = 1024" "videoh = 768" "videod = 32"
start_scr /s
wait_for_saver
snow_shot blue >/dev/null
shot=$(screenshot)
[ "$($PROBE "$shot" size)" = "1024 768 32" ] || fail "F12 screenshot size $($PROBE "$shot" size)"
blue=$($PROBE "$shot" count-colour 0 0 255 0 0 1024 768 8)
((blue > 1024 * 768 / 2)) || fail "F12 screenshot is not blue: $blue blue pixels"
cp "$DATA/config.ini" "$WORK/config.before"
timeout 60 "$WINE_RUN" "$WINE_PREFIX" "$PROGRAM" /s >/dev/null 2>&1 || fail "second instance exit code $?"
cmp "$WORK/config.before" "$DATA/config.ini" || fail "second instance wrote config.ini"
kill -0 "$APP_PID" 2>/dev/null || fail "the second instance ended the first"
xdotool mousemove_relative -- 60 0
expect_scr_exit 30

echo "-- exiton 2: mouse motion and other keys go on, Escape ends"
write_config "${blue_snow[@]}" "exiton = 2"
start_scr /s
wait_for_saver
snow_shot keys >/dev/null
xdotool mousemove_relative -- 300 300 key a
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "ended by motion or another key"
xdotool key Escape
expect_scr_exit 30

echo "-- a mode the display cannot show falls back to the desktop's"
write_config "${blue_snow[@]}" "exiton = 0" "videow = 123" "videoh = 45" "videod = 32"
start_scr /s
wait_for_saver
# The snow over the whole screen: the desktop's mode, not 123 x 45.
shot=$(snow_shot fallback)
corner=$($PROBE "$shot" count-colour 0 0 255 824 568 200 200 8)
((corner > 200 * 200 / 2)) || fail "the bottom-right corner is not blue: $corner blue pixels"
grep -q 'videow = 123' "$DATA/config.ini" || fail "the fallback was saved"
xdotool mousemove_relative -- 0 -80
expect_scr_exit 30
echo "PASS"
