#!/usr/bin/env bash
# At 144 dpi (150 %) under Wine: the settings and uninstall windows grow by
# half, with nothing cut off, and so does the preview's picture; the saver's desktop copy covers the whole screen
# in its real pixels, not the top-left two thirds that the system's scaling
# would leave, and its line of text (Arial 20 pt) is drawn at 144 dpi (Wine
# scales neither for unaware programs, so those two guard the sizes only;
# the awareness itself is checked on the settings window). The prefix's dpi
# is put back afterwards.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
start_wine 1024x768x24

DESKTOP_KEY='HKCU\Control Panel\Desktop'
"$WINE_RUN" "$WINE_PREFIX" reg query "$DESKTOP_KEY" /v LogPixels >"$WORK/dpi.before" 2>&1 || true
BEFORE=$(tr -d '\r' <"$WORK/dpi.before" | awk '$1 == "LogPixels" { print $3 }')

# set_dpi DPI: LogPixels as given ("" deletes it), for Wine sessions started
# after it; the server is restarted, which saves the registry.
set_dpi() {
  if [ -n "$1" ]; then
    "$WINE_RUN" "$WINE_PREFIX" reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d "$1" /f >"$WORK/reg.log" 2>&1
  else
    "$WINE_RUN" "$WINE_PREFIX" reg delete "$DESKTOP_KEY" /v LogPixels /f >"$WORK/reg.log" 2>&1
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}
trap 'set_dpi "$BEFORE"; wine_cleanup' EXIT
set_dpi 144

echo "-- the settings window: 1.5 times its size, every control whole"
start_scr /c
wait_window "$SETTINGS_TITLE" || fail "no settings window: $(cat "$WORK/scr.log")"
[ "$(tool awareness "$SETTINGS_TITLE")" = 2 ] || fail "not per-monitor dpi aware: $(tool awareness "$SETTINGS_TITLE")"
[ "$(tool client "$SETTINGS_TITLE")" = "795 495" ] || fail "client size $(tool client "$SETTINGS_TITLE") at 144 dpi"
for page in general background foreground snowflakes wind about; do
  tool fits "$SETTINGS_TITLE" >"$WORK/cut.txt" || fail "cut off on $page: $(cat "$WORK/cut.txt")"
  shoot "settings-144-$page"
  xdotool key ctrl+Tab
done
xdotool key Escape
expect_end

echo "-- the uninstall window"
start_scr /u
wait_window Uninstall || fail "no uninstall window: $(cat "$WORK/scr.log")"
[ "$(tool client Uninstall)" = "450 150" ] || fail "uninstall client size $(tool client Uninstall) at 144 dpi"
tool fits Uninstall >"$WORK/cut.txt" || fail "uninstall window cut off: $(cat "$WORK/cut.txt")"
shoot uninstall-144
tool close "$(tool find Uninstall)"
expect_end

# text_rows BMP: how many rows of the text's box hold a stroke of white.
text_rows() {
  python3 - "$1" "$(dirname "$0")/../e2e" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from bmp_probe import Bmp
bmp = Bmp(sys.argv[1])
# Eight stems of "HHHH" cross each row of it; a flake is no wider than one.
print(sum(1 for y in range(90, 200)
          if sum(1 for p in bmp.box(90, y, 400, 1) if min(p) >= 250) >= 12))
PY
}

echo "-- the preview's picture"
start_host
start_scr /p "$HOST"
for _ in $(seq 100); do
  preview=$(tool child "$HOST" || true)
  picture=$(tool child "${preview%% *}" || true)
  [ -n "$picture" ] && break
  sleep 0.1
done
[ "${picture#* }" = "228 168 " ] || fail "preview picture ${picture:-missing}, not 228 x 168"
tool close "${preview%% *}"
expect_end

echo "-- the desktop copy is whole; the text is sized for the dpi"
xsetroot -solid '#2090d0'
write_config "background = 1" "flakes = 10" "flakesize = 5" "exiton = 0" "videow = 1024" "videoh = 768" "videod = 32" \
  "foregroundtxt = 1" "foregroundtext = HHHH" "foregroundtextx = 100" "foregroundtexty = 100"
start_scr /s
for _ in $(seq 300); do
  xdotool search --onlyvisible --name "^$SAVER_TITLE\$" >/dev/null 2>&1 && break
  kill -0 "$APP_PID" 2>/dev/null || fail "saver ended early: $(cat "$WORK/scr.log")"
  sleep 0.1
done
shot=$(screenshot)
# The bottom-right third, which a scaled copy would leave black.
seen=$($PROBE "$shot" count-colour 32 144 208 700 520 320 240 12)
((seen > 320 * 240 * 9 / 10)) || fail "the desktop copy misses its bottom-right part: $seen pixels of the desktop"
# A capital's height is about 0.72 em: 29 pixels at 144 dpi, 19 at 96.
rows=$(text_rows "$shot")
((rows >= 26 && rows <= 32)) || fail "the text is $rows pixels high, not sized for 144 dpi"
xdotool mousemove_relative -- 60 0
wait_for_exit "$APP_PID" 30
[ "$EXIT_CODE" = 0 ] || fail "saver exit: $EXIT_CODE"
APP_PID=
echo PASS
