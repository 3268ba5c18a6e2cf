#!/usr/bin/env bash
# Without any display: -i writes the default config.ini byte for byte, -a and the
# preview end at once, and -s reports through standard error instead of a box.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY

program_dir=$(cd "$(dirname "$PROGRAM")" && pwd)

"$PROGRAM" -a || fail "-a exit code $?"
[ ! -e "$DATA/config.ini" ] || fail "-a wrote config.ini"
[ -d "$DATA" ] || fail "data folder not made"

timeout 10 "$PROGRAM" /p 12345 || fail "/p 12345 exit code $?"

"$PROGRAM" /I || fail "-i exit code $?"
config="$DATA/config.ini"
[ -f "$config" ] || fail "-i wrote no config.ini"

date_value=$(grep -a '^Update Date = ' "$config" | sed 's/^Update Date = //; s/\r$//')
[[ "$date_value" =~ ^[0-9]+$ ]] || fail "Update Date '$date_value'"

expected=$WORK/expected.ini
default_config "$expected" "$program_dir" / "$date_value" 0 0 0
cmp "$expected" "$config" || { diff <(cat -A "$expected") <(cat -A "$config"); fail "config.ini differs"; }

# A second -i with unchanged settings gives the same bytes.
cp "$config" "$WORK/first.ini"
"$PROGRAM" -i
cmp "$WORK/first.ini" "$config" || fail "second save differs"

# The screensaver cannot start without a display: the message reaches stderr.
"$PROGRAM" -s 2>"$WORK/stderr" || fail "-s exit code $?"
grep -q "Error: Graphics system coudn't be initialized!" "$WORK/stderr" || fail "no message on stderr: $(cat "$WORK/stderr")"
echo "PASS"
