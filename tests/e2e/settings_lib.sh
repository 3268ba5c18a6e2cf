# Helpers for the settings window tests; source after lib.sh.
SETTINGS_TITLE="Frostlight Screensaver 2.0"
SETTINGS_WIN=

# start_settings [args...]: runs the program (no switch by default) and waits
# until the settings window is mapped; sets SETTINGS_WIN.
start_settings() {
  "$PROGRAM" "$@" >"$WORK/settings.log" 2>&1 &
  APP_PID=$!
  SETTINGS_WIN=$(wait_window "^$SETTINGS_TITLE\$") || fail "settings window did not appear: $(cat "$WORK/settings.log")"
}

# wait_window NAME-REGEX: prints the id of the visible window once it exists.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# click X Y: a left click at client coordinates of the settings window.
click() {
  xdotool mousemove --window "$SETTINGS_WIN" "$1" "$2" click 1
}

# expect_settings_end SECONDS: the program ends within the time with exit code 0.
expect_settings_end() {
  wait_for_exit "$APP_PID" "${1:-10}"
  [ "$EXIT_CODE" = 0 ] || fail "settings exit: $EXIT_CODE ($(cat "$WORK/settings.log"))"
  APP_PID=
}

# still_open: the settings window is still there after a moment to react.
still_open() {
  sleep 0.5
  kill -0 "$APP_PID" 2>/dev/null || fail "settings window ended"
  xdotool search --onlyvisible --name "^$SETTINGS_TITLE\$" >/dev/null || fail "settings window gone"
}

# Centres of the buttons under the tab panel, in client coordinates.
HOMEPAGE_XY="152 302"
FEEDBACK_XY="187 302"
OK_XY="390 302"
CANCEL_XY="480 302"

# The browse button of the Foreground page's picture, in client coordinates.
FOREGROUND_BROWSE_XY="483 108"
