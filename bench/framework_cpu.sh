#!/usr/bin/env bash
# CPU time of the program over 20 s at 1920 x 1080 with default settings: full
# screen (-s) against framework mode (--root, drawing into the root window of
# the same size), on a private Xvfb, after 2 s of start-up left out.
# Usage: bench/framework_cpu.sh [program [config lines...]]   e.g. "background = 3"
set -euo pipefail
program=$(realpath "${1:-build/frostlight}")
shift || true
work=$(mktemp -d)
display_file=$work/display
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")" XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
data="$XDG_CONFIG_HOME/Larkmoor/Frostlight Screensaver"
mkdir -p "$data"
{
  printf '\xef\xbb\xbf\r\n[Screensaver]\r\n'
  for line in "$@"; do printf '%s\r\n' "$line"; done
} >"$data/config.ini"

ticks=$(getconf CLK_TCK)
# cpu_seconds PID: user + system time so far.
cpu_seconds() { awk -v t="$ticks" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$1/stat"; }

measure() {
  "$program" "$@" >/dev/null 2>&1 &
  app=$!
  sleep 2
  local start end
  start=$(cpu_seconds $app)
  sleep 20
  end=$(cpu_seconds $app)
  kill -TERM $app
  wait $app 2>/dev/null || true
  app=
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }' 
}

full=$(measure -s)
framework=$(measure --root)
echo "full screen (-s):  $full s CPU in 20 s"
echo "framework (--root): $framework s CPU in 20 s"
awk -v f="$framework" -v s="$full" 'BEGIN { printf "ratio framework / full screen: %.2f\n", f / s }' 
