#!/usr/bin/env bash
# The uninstall window under Wine: it opens with its box checked; Next with the
# box cleared and the close box both end the program, and nothing is opened.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
start_wine

start_scr /u
wait_window Uninstall || fail "no uninstall window: $(cat "$WORK/scr.log")"
shoot uninstall
click_control Uninstall 114   # clears the box
click_control Uninstall 115   # Next
expect_end

start_scr /u
wait_window Uninstall || fail "no uninstall window"
tool close "$(tool find Uninstall)"
expect_end
