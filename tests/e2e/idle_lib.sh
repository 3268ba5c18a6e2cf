# The idle watcher in the end-to-end tests: source after lib.sh. Its runs are
# its child processes, found by the watcher's process id (other copies of the
# program may run beside the test).

WATCHER_PID=
LAUNCH_PID=
RUN_PID=
HELPERS=()  # more background processes for the clean-up to end
trap 'stop_watcher; for pid in "${HELPERS[@]}"; do kill "$pid" 2>/dev/null || true; done; cleanup' EXIT

# start_watcher [PREFIX...] -- MINUTES: starts `PREFIX... PROGRAM --idle
# MINUTES` in the background (SIGINT as from a terminal); its output goes to
# $WORK/watcher.log. A prefix may leave processes between this shell
# (LAUNCH_PID, which ends with the watcher's exit code) and the watcher itself
# (WATCHER_PID).
start_watcher() {
  local prefix=()
  while [ "$1" != -- ]; do prefix+=("$1"); shift; done
  shift
  "${prefix[@]}" env --default-signal=INT "$PROGRAM" --idle "$1" >"$WORK/watcher.log" 2>&1 &
  LAUNCH_PID=$!
  WATCHER_PID=$LAUNCH_PID
  for _ in $(seq 100); do
    case $(ps -o args= -p "$WATCHER_PID") in
      "$PROGRAM --idle $1") return 0 ;;
      "") WATCHER_PID=$LAUNCH_PID ;;
      *) WATCHER_PID=$(pgrep -P "$WATCHER_PID" | head -n1 || true) ;;
    esac
    [ -n "$WATCHER_PID" ] || WATCHER_PID=$LAUNCH_PID
    sleep 0.05
  done
  fail "the watcher did not start: $(cat "$WORK/watcher.log")"
}

stop_watcher() {
  [ -n "$WATCHER_PID" ] && kill "$WATCHER_PID" 2>/dev/null || true
  WATCHER_PID=
}

# run_of_watcher: the process id of the run the watcher started, if any (an
# ended run the watcher has not reaped yet is none).
run_of_watcher() { ps -o pid=,stat= --ppid "$WATCHER_PID" 2>/dev/null | awk '$2 !~ /^Z/ { print $1; exit }' || true; }

# wait_for_run SECONDS: a run starts within the time; sets RUN_PID. (The run
# may not show yet: see run_shows.)
wait_for_run() {
  for _ in $(seq $(($1 * 10))); do
    RUN_PID=$(run_of_watcher)
    [ -n "$RUN_PID" ] && return 0
    kill -0 "$WATCHER_PID" 2>/dev/null || fail "the watcher ended: $(cat "$WORK/watcher.log")"
    sleep 0.1
  done
  fail "no run within $1 s: $(cat "$WORK/watcher.log")"
}

# no_run_for SECONDS [COMMAND...]: no run starts for that long, COMMAND (if
# given) repeated every second meanwhile.
no_run_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do
    [ -z "$(run_of_watcher)" ] || fail "a run started"
    kill -0 "$WATCHER_PID" 2>/dev/null || fail "the watcher ended: $(cat "$WORK/watcher.log")"
    if (($#)); then "$@"; fi
    sleep 0.2
  done
}

# run_gone PID SECONDS: the process ends within the time.
run_gone() {
  for _ in $(seq $(($2 * 10))); do
    case $(ps -o stat= -p "$1") in "" | Z*) return 0 ;; esac
    sleep 0.1
  done
  fail "process $1 still runs"
}

# end_watcher: SIGTERM ends the watcher with 0 and the run it started, if any.
end_watcher() {
  local run
  run=$(run_of_watcher)
  kill -TERM "$WATCHER_PID"
  wait_for_exit "$LAUNCH_PID" 10
  [ "$EXIT_CODE" = 0 ] || fail "watcher exit after SIGTERM: $EXIT_CODE ($(cat "$WORK/watcher.log"))"
  WATCHER_PID=
  if [ -n "$run" ]; then run_gone "$run" 5; fi
}

# start_session_bus: a private session bus for this test, in the environment.
start_session_bus() {
  command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed (tools/setup.sh installs it)"
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" 2>"$WORK/bus.log" &
  HELPERS+=($!)
  for _ in $(seq 100); do
    [ -s "$WORK/bus" ] && break
    sleep 0.1
  done
  [ -s "$WORK/bus" ] || fail "dbus-daemon did not start: $(cat "$WORK/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

BUS=${BUS_FIXTURES:?path of bus_fixtures}

# bus_client WORD ARGS...: bus_fixtures ARGS in the background (CLIENT), once
# it printed WORD.
bus_client() {
  local word=$1
  shift
  "$BUS" "$@" <&0 >"$WORK/client.log" 2>&1 &  # a background job would read /dev/null
  CLIENT=$!
  HELPERS+=("$CLIENT")
  for _ in $(seq 100); do
    grep -q "$word" "$WORK/client.log" && return 0
    kill -0 "$CLIENT" 2>/dev/null || break
    sleep 0.1
  done
  fail "bus_fixtures $*: $(cat "$WORK/client.log")"
}

