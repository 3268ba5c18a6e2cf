# Shared set-up of the end-to-end tests under Wine: everything of ../e2e/lib.sh
# (private Xvfb, work folder, clean-up), plus the Wine prefix of the end-to-end
# tests with a wine server of this test's own, and the user's data folder as
# Windows programs see it, emptied before and after. Source it, then call
# start_wine. The tests share the prefix and run one at a time (RESOURCE_LOCK).
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WINE_RUN="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine_run.sh"
WINE_PREFIX=${FROSTLIGHT_WINE_E2E_PREFIX:?the end-to-end Wine prefix}
export WINEPREFIX=$WINE_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DATA="$WINE_PREFIX/drive_c/users/$(id -un)/AppData/Roaming/Larkmoor/Frostlight Screensaver"

wine_cleanup() {
  # The server and every Wine process of this test go with it.
  WINEPREFIX=$WINE_PREFIX wineserver -k >/dev/null 2>&1 || true
  rm -rf "$DATA"
  cleanup
}
trap wine_cleanup EXIT

# start_wine [WIDTHxHEIGHTxDEPTH]: a private Xvfb, then a fresh wine server
# that uses it (one left by an earlier test would still know an old display).
start_wine() {
  start_xvfb "$@"
  restart_wine
}

# restart_wine: a fresh wine server on $DISPLAY as it is now.
restart_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$DATA"
  "$WINE_RUN" "$WINE_PREFIX" cmd /c exit >/dev/null 2>&1 || fail "Wine does not start"
}

# run_scr ARGS...: the program under Wine, in the foreground; its exit code.
run_scr() {
  "$WINE_RUN" "$WINE_PREFIX" "$PROGRAM" "$@"
}

# start_scr ARGS...: the program under Wine in the background (APP_PID).
start_scr() {
  "$WINE_RUN" "$WINE_PREFIX" "$PROGRAM" "$@" >"$WORK/scr.log" 2>&1 &
  APP_PID=$!
}

# windows_path UNIX_PATH: the same file as Windows programs under Wine name it.
windows_path() {
  winepath -w "$1" 2>/dev/null
}
