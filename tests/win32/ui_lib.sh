# Helpers for the tests of the program's windows under Wine; source after
# wine.sh. WINDOW_TOOL is the Windows helper (WindowTool.cpp) that plays the
# preview's host and finds our windows and controls.
SETTINGS_TITLE="Frostlight Screensaver 2.0"

# tool ARGS...: runs the window tool; its answer on standard output.
tool() {
  "$WINE_RUN" "$WINE_PREFIX" "${WINDOW_TOOL:?window tool}" "$@" 2>/dev/null | tr -d '\r'
}

# start_host: the window tool's window of another program, as the preview's
# and the settings window's host; its handle in HOST.
start_host() {
  rm -f "$WORK/host"
  "$WINE_RUN" "$WINE_PREFIX" "$WINDOW_TOOL" host "$(windows_path "$WORK/host")" >/dev/null 2>&1 &
  for _ in $(seq 100); do
    [ -s "$WORK/host" ] && break
    sleep 0.1
  done
  HOST=$(tr -d '\r\n' <"$WORK/host")
  [ -n "$HOST" ] || fail "no host window"
}

# wait_window TITLE: waits until a visible window has exactly this title.
wait_window() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# click_control TITLE CONTROL: a click on the middle of the shown control of
# that id in the window with that title.
click_control() {
  local at
  at=$(tool where "$1" "$2") || fail "no control $2 in \"$1\""
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# expect_end [SECONDS]: the program ends within the time with exit code 0.
expect_end() {
  wait_for_exit "$APP_PID" "${1:-20}"
  [ "$EXIT_CODE" = 0 ] || fail "exit: $EXIT_CODE ($(cat "$WORK/scr.log"))"
  APP_PID=
}

# shoot NAME: a picture of the screen in $SCREENSHOTS, when that is set.
shoot() {
  [ -n "${SCREENSHOTS:-}" ] || return 0
  sleep 0.5
  import -window root "$SCREENSHOTS/$1.png"
}

# wait_focus TITLE CONTROL: waits until that control of the window has the
# keyboard focus.
wait_focus() {
  local focused
  for _ in $(seq 50); do
    focused=$(tool focused "$1")
    [ "$focused" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the focus is on control ${focused:-none} of \"$1\", not on $2"
}
