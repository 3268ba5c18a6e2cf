#!/bin/bash
# /i under Wine writes the default config.ini to the user's application-data
# folder, byte for byte as on Linux but for the paths; a second /i gives the
# same bytes.
source "$(dirname "$0")/wine.sh"
start_wine

run_scr /i || fail "/i exit code $?"
config="$DATA/config.ini"
[ -f "$config" ] || fail "/i wrote no config.ini in $DATA"

date_value=$(grep -a '^Update Date = ' "$config" | sed 's/^Update Date = //; s/\r$//')
[[ "$date_value" =~ ^[0-9]+$ ]] || fail "Update Date '$date_value'"
program_dir=$(windows_path "$(cd "$(dirname "$PROGRAM")" && pwd)")
[ -n "$program_dir" ] || fail "no Windows path for the program folder"
read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')

expected=$WORK/expected.ini
default_config "$expected" "$program_dir" "\\" "$date_value" "$width" "$height" 32
cmp "$expected" "$config" || { diff <(cat -A "$expected") <(cat -A "$config"); fail "config.ini differs"; }

cp "$config" "$WORK/first.ini"
run_scr /i || fail "second /i exit code $?"
cmp "$WORK/first.ini" "$config" || fail "second save differs"
echo "PASS"
