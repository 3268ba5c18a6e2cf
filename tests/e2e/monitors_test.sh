#!/usr/bin/env bash
# Two monitors side by side (an Xorg of the dummy driver with two RandR
# outputs): the run shows the scene on the first and covers the second in
# black, so that no monitor shows the desktop; both come back afterwards.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pixel_checks.sh"
source "$(dirname "$0")/dummy_xorg.sh"
start_two_monitors right-of

write_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"

echo "-- -s: the scene on the first monitor, black on the second"
start_saver -s
expect_run_shown 0 800 "20 60 140"

echo "-- ended: the desktop is back on both"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
[ "$EXIT_CODE" = 143 ] || fail "SIGTERM: exit $EXIT_CODE"
APP_PID=
expect_desktop_back
echo PASS
