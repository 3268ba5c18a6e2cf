#!/usr/bin/env bash
# Builds the Debian package from the build tree, looks inside it, runs lintian on
# it, runs the unpacked program, and installs and purges it in a private dpkg
# root to see that nothing of it stays behind.
set -euo pipefail
BUILD=${1:?build folder}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(ls "$WORK"/out/frostlight_*.deb)

# The files, and the program's data beside it.
dpkg-deb -x "$deb" "$WORK/root"
for file in usr/lib/frostlight/frostlight usr/lib/frostlight/data/images/fullmoon.jpg \
  usr/lib/frostlight/data/foreground/happynewyear.bmp usr/lib/frostlight/data/snowflakes/myflake2.png \
  usr/share/man/man1/frostlight.1.gz usr/share/applications/frostlight-settings.desktop \
  usr/share/icons/hicolor/48x48/apps/frostlight.png usr/share/icons/hicolor/128x128/apps/frostlight.png \
  usr/share/doc/frostlight/copyright usr/share/xscreensaver/config/frostlight.xml \
  usr/share/applications/screensavers/frostlight.desktop usr/share/frostlight/autostart/frostlight-idle.desktop \
  usr/lib/systemd/user/frostlight-idle.service; do
  [ -f "$WORK/root/$file" ] || fail "missing $file"
done
[ "$(readlink "$WORK/root/usr/bin/frostlight")" = ../lib/frostlight/frostlight ] || fail "usr/bin/frostlight is not the link"
grep -qx 'Exec=frostlight -c' "$WORK/root/usr/share/applications/frostlight-settings.desktop" || fail "desktop entry"

# The frameworks' files: the hack in their folder, its options, its entry.
[ "$(readlink "$WORK/root/usr/libexec/xscreensaver/frostlight")" = ../../lib/frostlight/frostlight ] ||
  fail "usr/libexec/xscreensaver/frostlight is not the link"
xml=$WORK/root/usr/share/xscreensaver/config/frostlight.xml
python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$xml" || fail "frostlight.xml is not well-formed"
for arg in 'arg="--flakes %"' 'arg="--flake-size %"' 'arg="--speed %"' 'arg-set="--wind 0"' 'arg-set="--background 3"'; do
  grep -qF "$arg" "$xml" || fail "frostlight.xml lacks $arg"
done
entry=$WORK/root/usr/share/applications/screensavers/frostlight.desktop
grep -qx 'Exec=/usr/libexec/xscreensaver/frostlight --root' "$entry" || fail "screensaver entry Exec"
grep -q '^Comment=.' "$entry" || fail "screensaver entry Comment"

# The idle watcher's entries start it, and nothing switches them on.
grep -qx 'Exec=frostlight --idle 10' "$WORK/root/usr/share/frostlight/autostart/frostlight-idle.desktop" ||
  fail "idle watcher autostart Exec"
grep -qx 'ExecStart=/usr/bin/frostlight --idle 10' "$WORK/root/usr/lib/systemd/user/frostlight-idle.service" ||
  fail "idle watcher unit ExecStart"
[ ! -e "$WORK/root/etc" ] || fail "files in /etc: $(cd "$WORK/root" && find etc)"

# Dependencies: the libraries actually linked, and what is asked for by name.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libwxgtk3.2-1 libpng16-16 libjpeg62-turbo libx11-6 libxss1 \
  libwayland-client0 fonts-liberation2 xdg-utils; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done

lintian --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"

# Started through the link, the unpacked program finds its pictures beside itself.
config=$WORK/config
mkdir -p "$config"
XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$WORK DISPLAY= "$WORK/root/usr/bin/frostlight" -i
grep -q "$WORK/root/usr/lib/frostlight/data/images/fullmoon.jpg" "$config/Larkmoor/Frostlight Screensaver/config.ini" ||
  fail "the program does not find its data: $(cat "$config/Larkmoor/Frostlight Screensaver/config.ini")"

# Installed and purged in a private dpkg root, the package leaves nothing behind.
admin=$WORK/dpkg/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status"
dpkg_private() { dpkg --root="$WORK/dpkg" --force-depends --force-script-chrootless --force-not-root --log=/dev/null "$@"; }
dpkg_private -i "$deb" >/dev/null 2>&1 || fail "dpkg -i"
[ -f "$WORK/dpkg/usr/lib/frostlight/frostlight" ] || fail "not installed"
dpkg_private --purge frostlight >/dev/null 2>&1 || fail "dpkg --purge"
left=$(cd "$WORK/dpkg" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "left after purge: $left"
echo "package ok: $(basename "$deb")"
