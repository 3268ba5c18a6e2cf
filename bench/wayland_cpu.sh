#!/usr/bin/env bash
# The screen run as a Wayland client on one 1920 x 1080 output of a headless
# sway (software rendering, as on a machine without a GPU): time from exec to
# the first frame on screen (sway reports the window full screen once its first
# frame is shown), then CPU time of the program and of the compositor over 10 s
# after 2 s of start-up, at 500 and 2000 flakes.
# Usage: bench/wayland_cpu.sh [program]   (under root the session runs as nobody)
# BENCH_ENV adds variables to the program's environment, e.g. SDL's software
# renderer presenting through a texture, the only way it has on Wayland:
#   BENCH_ENV="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1"
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$e2e/lib.sh" "$(realpath "${1:-build/frostlight}")"
source "$e2e/wayland_lib.sh"
start_sway 1920x1080
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for flakes in 500 2000; do
  write_session_config "background = 3" "flakes = $flakes" "videow = 1920" "videoh = 1080" "videod = 32"
  # shellcheck disable=SC2086
  session_command env ${BENCH_ENV:-} "$PROGRAM" -s
  start=$(date +%s%N)
  "${SESSION_COMMAND[@]}" >"$WORK/saver.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 1000); do
    session_window "$SAVER_TITLE" fullscreen && break
    sleep 0.01
  done
  shown=$(date +%s%N)
  sleep 2
  program_start=$(cpu_ticks "$APP_PID") sway_start=$(cpu_ticks "$SWAY_PID")
  sleep 10
  program_end=$(cpu_ticks "$APP_PID") sway_end=$(cpu_ticks "$SWAY_PID")
  kill -TERM "$APP_PID"
  wait_for_exit "$APP_PID" 10
  APP_PID=
  awk -v f="$flakes" -v ms=$(((shown - start) / 1000000)) -v p=$((program_end - program_start)) \
    -v s=$((sway_end - sway_start)) -v t="$ticks" 'BEGIN {
      printf "%d flakes: first frame after %d ms; CPU over 10 s: program %.2f s, sway %.2f s (%.0f%% of a core together)\n",
        f, ms, p / t, s / t, (p + s) / t * 10 }'
done
