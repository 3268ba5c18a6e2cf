#!/usr/bin/env bash
# config.ini on a real file system through "-i": fresh accounts, a lock folder
# that is missing, failed saves, links into a dotfiles folder and leftovers of
# killed saves.
source "$(dirname "$0")/lib.sh"
unset DISPLAY
export TMPDIR=$WORK/tmp
mkdir -p "$TMPDIR"

# install_config: runs "-i"; sets EXIT_CODE and keeps standard error in $WORK/err.
install_config() {
  EXIT_CODE=0
  "$PROGRAM" -i 2>"$WORK/err" || EXIT_CODE=$?
}

# expect_saved FOLDER: "-i" ended with 0 and wrote FOLDER/config.ini.
expect_saved() {
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE: $(cat "$WORK/err")"
  head -c 3 "$1/config.ini" | cmp -s - <(printf '\xef\xbb\xbf') || fail "no config.ini in $1"
}

echo "-- a fresh account: every missing folder level is made, private"
# A home without ~/.config, and an XDG_CONFIG_HOME several levels short.
mkdir -p "$WORK/home"
(unset XDG_CONFIG_HOME; HOME=$WORK/home install_config; exit "$EXIT_CODE") && EXIT_CODE=0 || EXIT_CODE=$?
expect_saved "$WORK/home/.config/Larkmoor/Frostlight Screensaver"
(XDG_CONFIG_HOME=$WORK/not/yet/there install_config; exit "$EXIT_CODE") && EXIT_CODE=0 || EXIT_CODE=$?
expect_saved "$WORK/not/yet/there/Larkmoor/Frostlight Screensaver"
for folder in "$WORK/home/.config" "$WORK/not" "$WORK/not/yet/there" "$WORK/not/yet/there/Larkmoor/Frostlight Screensaver"; do
  [ "$(stat -c %a "$folder")" = 700 ] || fail "mode of $folder: $(stat -c %a "$folder")"
done

echo "-- a missing runtime folder falls back to the lock in a private folder of the temporary folder"
LOCK_FOLDER="$TMPDIR/$SAVER_TITLE-$(id -u)"
rm -f "$DATA/config.ini"
XDG_RUNTIME_DIR=$WORK/no-runtime install_config
expect_saved "$DATA"
[ "$(stat -c %a "$LOCK_FOLDER")" = 700 ] || fail "lock folder mode: $(stat -c %a "$LOCK_FOLDER")"
# A lock there that another process holds still means a second instance, and
# "-i" says that it saved nothing.
rm "$DATA/config.ini"
exec 9>"$LOCK_FOLDER/$SAVER_TITLE.lock"
flock -n 9 || fail "could not take the fallback lock"
XDG_RUNTIME_DIR=$WORK/no-runtime install_config
exec 9>&-
[ "$EXIT_CODE" = 1 ] || fail "second instance exit code $EXIT_CODE"
grep -q 'another instance' "$WORK/err" || fail "second instance stderr: $(cat "$WORK/err")"
[ ! -e "$DATA/config.ini" ] || fail "a second instance saved"
# A folder of that name that another user made first holds no lock of ours:
# nobody can keep the program from running by holding one there.
if [ "$(id -u)" = 0 ]; then
  rm -rf "$LOCK_FOLDER"
  mkdir -m 777 "$LOCK_FOLDER"
  chown 65534 "$LOCK_FOLDER"
  : >"$LOCK_FOLDER/$SAVER_TITLE.lock"
  exec 9>"$LOCK_FOLDER/$SAVER_TITLE.lock"
  flock -n 9 || fail "could not take the planted lock"
  XDG_RUNTIME_DIR=$WORK/no-runtime install_config
  exec 9>&-
  expect_saved "$DATA"
  rm -rf "$LOCK_FOLDER"
fi

echo "-- the background files of a killed run go at the next start, unless another instance holds the guard"
XDG_RUNTIME_DIR=$WORK/no-runtime install_config   # makes the lock folder
exec 9>"$LOCK_FOLDER/$SAVER_TITLE.lock"
flock -n 9 || fail "could not take the fallback lock"
for file in desktop.bmp wallpaper.bmp; do printf 'x' >"$DATA/$file"; done
XDG_RUNTIME_DIR=$WORK/no-runtime install_config
exec 9>&-
[ -e "$DATA/desktop.bmp" ] && [ -e "$DATA/wallpaper.bmp" ] || fail "a second instance removed a run's files"
XDG_RUNTIME_DIR=$WORK/no-runtime install_config
expect_saved "$DATA"
[ ! -e "$DATA/desktop.bmp" ] && [ ! -e "$DATA/wallpaper.bmp" ] || fail "leftovers stayed: $(ls "$DATA")"

echo "-- a failed save is named on standard error and ends with a non-zero code"
for blocker in config-is-folder data-folder-is-file; do
  rm -rf "$XDG_CONFIG_HOME/Larkmoor"
  mkdir -p "$XDG_CONFIG_HOME/Larkmoor"
  case $blocker in
    config-is-folder) mkdir -p "$DATA/config.ini/inside" ;;
    data-folder-is-file) touch "$DATA" ;;
  esac
  install_config
  [ "$EXIT_CODE" != 0 ] || fail "$blocker: exit code 0"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$blocker: stderr: $(cat "$WORK/err")"
  grep -qF "$DATA/config.ini: " "$WORK/err" || fail "$blocker: file not named: $(cat "$WORK/err")"
done
rm -rf "$XDG_CONFIG_HOME/Larkmoor"

echo "-- a linked config.ini is written through the link, which stays"
mkdir -p "$DATA" "$WORK/dotfiles"
printf 'old' >"$WORK/dotfiles/frostlight.ini"
ln -s ../../../dotfiles/frostlight.ini "$DATA/config.ini"
install_config
expect_saved "$DATA"
[ -L "$DATA/config.ini" ] || fail "the link was replaced by a file"
[ "$(readlink "$DATA/config.ini")" = ../../../dotfiles/frostlight.ini ] || fail "link changed"
grep -q 'flakes = 500' "$WORK/dotfiles/frostlight.ini" || fail "the target was not written"
[ -z "$(ls "$WORK/dotfiles" | grep -v '^frostlight.ini$')" ] || fail "temporaries left: $(ls "$WORK/dotfiles")"

echo "-- temporaries of killed saves are removed at the next save, the user's own copies stay"
rm "$DATA/config.ini"
for name in .config.ini.frostlight-save-Ab12Zx .config.ini.frostlight-save-000000 \
  .config.ini.frostlight-save-Ab12Zx7 config.ini.backup config.ini.old123 config.ini.Ab12Zx \
  .other.ini.frostlight-save-Ab12Zx; do
  printf 'x' >"$DATA/$name"
done
install_config
expect_saved "$DATA"
left=$(cd "$DATA" && ls -A | tr '\n' ' ')
[ "$left" = ".config.ini.frostlight-save-Ab12Zx7 .other.ini.frostlight-save-Ab12Zx config.ini config.ini.Ab12Zx config.ini.backup config.ini.old123 " ] ||
  fail "left: $left"
echo "PASS"
