#!/usr/bin/env bash
# Runs one benchmark on a private Xvfb of 1920 x 1080 pixels, or SIZE=WxH.
# Usage: [SIZE=WxH] bench/run.sh BENCH [arguments...]
#   BENCH: frame_bench, capture_bench, peer_bench, startup_bench, memory_bench,
#          or win32/frame_bench.exe of a Windows build (BUILD=build-win), which
#          runs under Wine in the build's own prefix
# The build folder is build/ unless BUILD names another.
set -euo pipefail
bench=${1:?name of a benchmark}
shift
build=${BUILD:-build}
display_file=$(mktemp)
size=${SIZE:-1920x1080}
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "SIZE must be WIDTHxHEIGHT" >&2; exit 2; }
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export BENCH_XSERVER_PID=$xvfb
export BENCH_PROGRAM=$build/frostlight
export DISPLAY=":$(head -n1 "$display_file")"
if [[ $bench == *.exe ]]; then
  # A wine server left from another run would still know an old display.
  prefix="$(cd "$build" && pwd)/wineprefix"
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  "$(dirname "$0")/../tests/win32/wine_run.sh" "$prefix" "$build/bench/$bench" "$@"
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
else
  "$build/bench/$bench" "$@"
fi
