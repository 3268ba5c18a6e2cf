#!/usr/bin/env bash
# Screenshots of the six pages of the settings window under openbox, for looking
# at: bash tools/settings_screenshots.sh build/frostlight OUTPUT-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${2:?output folder}")
mkdir -p "$out"
source "$here/../tests/e2e/lib.sh" "$1"
source "$here/../tests/e2e/settings_lib.sh"
start_xvfb 800x600x24
openbox >/dev/null 2>&1 &
OPENBOX_PID=$!
trap 'kill $OPENBOX_PID 2>/dev/null || true; cleanup' EXIT
sleep 1
write_config 'background = 3' 'blankr = 40' 'blankg = 90' 'blankb = 160' 'foreground = 1' 'foregroundtxt = 1' \
  'foregroundtext = Happy holidays'
start_settings
sleep 1
for page in general background foreground snowflakes wind about; do
  import -window root "$out/$page.png"
  xdotool key ctrl+Next
  sleep 0.5
done
echo "screenshots in $out"
