#!/usr/bin/env bash
# The setup program in a fresh Wine prefix. A silent install puts the pictures
# under Program Files and the screensaver in the Windows folder, with the
# registry values Windows reads; the screensaver started from there finds its
# pictures. A silent uninstall removes every installed file and value and
# leaves config.ini and a file the user added; an interactive one shows the
# program's own uninstall window first and leaves a screensaver the user chose
# since then alone.
source "$(dirname "$0")/../e2e/lib.sh"
setup=$(ls "${FROSTLIGHT_BUILD_DIR:?}"/frostlight-*-setup.exe 2>/dev/null | head -n1)
if [ -z "$setup" ]; then
  echo "SKIP: no setup program (makensis was not found when the build was configured)"
  exit 77
fi
version=${setup##*/frostlight-}
version=${version%-setup.exe}

export WINEPREFIX=$WORK/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true; cleanup' EXIT
start_xvfb
wineboot -i >/dev/null 2>&1 </dev/null || fail "no Wine prefix"

FOLDER="$WINEPREFIX/drive_c/Program Files/Frostlight Screensaver"
SAVER="$WINEPREFIX/drive_c/windows/frostlight.scr"
USER_DATA="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Larkmoor/Frostlight Screensaver"
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Frostlight Screensaver'
RECORD_KEY='HKLM\Software\Larkmoor\Frostlight Screensaver'
DESKTOP_KEY='HKCU\Control Panel\Desktop'
WINDOWS_FOLDER='C:\Program Files\Frostlight Screensaver'

# win PROGRAM ARGS...: output to a file, since Wine's helpers hold pipes open.
win() { wine "$@" >>"$WORK/wine.log" 2>&1 </dev/null; }

# value KEY NAME: the data of a registry value; nothing when it is missing.
value() {
  wine reg query "$1" /v "$2" >"$WORK/reg.txt" 2>/dev/null </dev/null || return 0
  tr -d '\r' <"$WORK/reg.txt" | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}

key_exists() { wine reg query "$1" >/dev/null 2>&1 </dev/null; }

installed_files() { (cd "$FOLDER" 2>/dev/null && find . -type f | sed 's|^\./||' | sort); }

# wait_until SECONDS COMMAND...: until the command succeeds.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

uninstalled() { [ ! -e "$FOLDER/uninstall.exe" ] && ! key_exists "$UNINSTALL_KEY"; }

# --- silent install
win "$setup" /S || fail "setup /S exit code $?"
expected=$(cd "$FROSTLIGHT_SOURCE_DIR" && { find data -type f; echo uninstall.exe; } | sort)
[ "$(installed_files)" = "$expected" ] || fail "installed files: $(installed_files)"
(cd "$FROSTLIGHT_SOURCE_DIR" && find data -type f) | while read -r file; do
  cmp -s "$FROSTLIGHT_SOURCE_DIR/$file" "$FOLDER/$file" || fail "$file differs"
done
[ -f "$SAVER" ] || fail "no frostlight.scr in the Windows folder"

while IFS='|' read -r key name expected_value; do
  actual=$(value "$key" "$name")
  [ "$actual" = "$expected_value" ] || fail "$key $name: '$actual', not '$expected_value'"
done <<EOF2
$UNINSTALL_KEY|DisplayName|Frostlight Screensaver
$UNINSTALL_KEY|DisplayIcon|C:\\windows\\frostlight.scr,0
$UNINSTALL_KEY|DisplayVersion|$version
$UNINSTALL_KEY|Publisher|Larkmoor
$UNINSTALL_KEY|UninstallString|"$WINDOWS_FOLDER\\uninstall.exe"
$UNINSTALL_KEY|QuietUninstallString|"$WINDOWS_FOLDER\\uninstall.exe" /S
$RECORD_KEY|InstallDir|$WINDOWS_FOLDER
$DESKTOP_KEY|SCRNSAVE.EXE|C:\\windows\\frostlight.scr
EOF2
# Kilobytes of what was installed, give or take the file system's rounding
# (the setup rounds the program folder and the screensaver down apart).
size=$(( $(value "$UNINSTALL_KEY" EstimatedSize) ))
on_disk=$(( ($(find "$FOLDER" "$SAVER" -type f -printf '%s+') 0) / 1024 ))
((size + 1 >= on_disk && size <= on_disk + 64)) || fail "EstimatedSize $size KB for $on_disk KB"

# --- the screensaver in the Windows folder finds the pictures under Program Files
win 'C:\windows\frostlight.scr' /i || fail "/i exit code $?"
config="$USER_DATA/config.ini"
grep -qa "^Path = $(printf '%s' "$WINDOWS_FOLDER" | sed 's/\\/\\\\/g')\\\\"$'\r$' "$config" ||
  fail "Path in config.ini: $(grep -a '^Path' "$config")"
grep -qaF "backgroundimage = $WINDOWS_FOLDER\\data\\images\\fullmoon.jpg" "$config" ||
  fail "background picture: $(grep -a '^backgroundimage' "$config")"
cp "$config" "$WORK/config.ini"

# --- silent uninstall
echo mine >"$FOLDER/data/images/mine.jpg"
win "$FOLDER/uninstall.exe" /S || fail "uninstall /S exit code $?"
wait_until 60 uninstalled || fail "the silent uninstall did not end"
[ "$(installed_files)" = "data/images/mine.jpg" ] || fail "left behind: $(installed_files)"
[ ! -e "$SAVER" ] || fail "frostlight.scr left in the Windows folder"
for key in "$RECORD_KEY" 'HKLM\Software\Larkmoor'; do
  ! key_exists "$key" || fail "$key left behind"
done
[ -z "$(value "$DESKTOP_KEY" SCRNSAVE.EXE)" ] || fail "SCRNSAVE.EXE left: $(value "$DESKTOP_KEY" SCRNSAVE.EXE)"
cmp -s "$config" "$WORK/config.ini" || fail "config.ini was not kept"
rm -rf "$FOLDER"

# --- interactive uninstall, after the user chose another screensaver
win "$setup" /S || fail "second setup /S exit code $?"
other='C:\windows\system32\other.scr'
win reg add "$DESKTOP_KEY" /v SCRNSAVE.EXE /d "$other" /f
wine "$FOLDER/uninstall.exe" >>"$WORK/wine.log" 2>&1 </dev/null &
uninstaller_title="^Frostlight Screensaver Uninstall"
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_until 30 shown '^Uninstall$' || fail "no uninstall window of the program"
! shown "$uninstaller_title" || fail "the uninstaller showed before the program's window"
wine "${WINDOW_TOOL:?window tool}" find Uninstall >"$WORK/window" 2>/dev/null </dev/null
win "$WINDOW_TOOL" close "$(tr -d '\r' <"$WORK/window")" || fail "the program's uninstall window could not be closed"
wait_until 30 shown "$uninstaller_title" || fail "the uninstaller did not follow the program's window"
xdotool key Return   # Uninstall
wait_until 60 uninstalled || fail "the interactive uninstall did not remove the program"
[ ! -e "$SAVER" ] || fail "frostlight.scr left after the interactive uninstall"
[ "$(value "$DESKTOP_KEY" SCRNSAVE.EXE)" = "$other" ] || fail "another screensaver's setting was changed"
echo "PASS"
