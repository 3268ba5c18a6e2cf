#!/usr/bin/env bash
# The idle watcher in a Wayland session (sway's headless back end, whose idle
# protocol is KDE's): input keeps the session active, a window that inhibits
# idling (a terminal here, marked by sway's inhibit_idle as a player's video
# would mark itself) keeps runs off, a run of -s starts after the idle time
# without either and shows the scene, SIGTERM ends the watcher and that run.
# No X server.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
source "$(dirname "$0")/idle_lib.sh"
command -v foot >/dev/null || fail "foot is not installed (tools/setup.sh installs it)"
unset DISPLAY
start_sway "640x480" "for_window [app_id=foot] inhibit_idle open"
write_session_config "background = 3" "blankr = 20" "blankg = 60" "blankb = 140"
IDLE=0.05  # minutes: 3 s

echo "-- pointer motion keeps the session active"
start_watcher in_session -- "$IDLE"
no_run_for 7 in_session swaymsg -q seat seat0 cursor move 10 10

echo "-- an idle inhibitor keeps runs off"
in_session foot sleep 300 >"$WORK/foot.log" 2>&1 &
HELPERS+=($!)
for _ in $(seq 100); do
  in_session swaymsg -t get_tree | grep -q '"app_id": "foot"' && break
  sleep 0.1
done
in_session swaymsg -t get_tree | grep -q '"app_id": "foot"' || fail "no terminal window: $(cat "$WORK/foot.log")"
no_run_for 7
in_session swaymsg -q '[app_id=foot] kill'

echo "-- without input a run starts after the idle time"
last_input=$(date +%s%N)
in_session swaymsg -q seat seat0 cursor move 10 10
wait_for_run 20
waited=$((($(date +%s%N) - last_input) / 1000000))
((waited >= 3000)) || fail "the run started $waited ms after the last input"
[ "$(ps -o args= -p "$RUN_PID")" = "$PROGRAM -s" ] || fail "the run is $(ps -o args= -p "$RUN_PID")"
# The run is the session's own client: snow over the configured colour on the output.
scene_shown() {
  session_shot "$WORK/run.png" &&
    (($(png_colour "$WORK/run.png" "20 60 140") > 640 * 480 / 2)) && (($(png_light "$WORK/run.png") > 50))
}
wait_until 10 scene_shown || fail "the run shows no scene: $(cat "$WORK/watcher.log")"

echo "-- SIGTERM ends the watcher and its run"
end_watcher
echo PASS
