#!/usr/bin/env bash
# The toolkit's windows as clients of a Wayland compositor (a headless sway, no
# X server anywhere): the settings window opens and Enter (OK) saves; the
# preview, which needs an X window, ends at once with 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
start_sway "1024x768"

echo "-- -c: the settings window opens; Enter presses OK, which saves"
write_session_config "flakes = 321"
session_command "$PROGRAM" -c
"${SESSION_COMMAND[@]}" >"$WORK/settings.log" 2>&1 &
APP_PID=$!
wait_until 15 session_window "$SAVER_TITLE" || fail "no settings window: $(cat "$WORK/settings.log")"
for _ in $(seq 10); do
  session_keys -k Return
  kill -0 "$APP_PID" 2>/dev/null || break
done
wait_for_exit "$APP_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "settings exit: $EXIT_CODE ($(cat "$WORK/settings.log"))"
APP_PID=
grep -q $'^flakes = 321\r$' "$DATA/config.ini" || fail "OK did not save: $(cat "$DATA/config.ini")"
grep -q $'^Language = en\r$' "$DATA/config.ini" || fail "OK saved no [General] group"

echo "-- -p: no X window to draw in: ends with 0"
for arguments in "-p 12345" "-p"; do
  code=0
  # shellcheck disable=SC2086
  in_session timeout -s KILL 20 "$PROGRAM" $arguments >"$WORK/preview.log" 2>&1 || code=$?
  [ "$code" = 0 ] || fail "$arguments: exit $code ($(cat "$WORK/preview.log"))"
done
echo PASS
