#!/usr/bin/env bash
# Background 1 on a Wayland desktop without grim (GNOME, KDE Plasma): the
# desktop through the portal's Screenshot call on the session bus, asked not
# to involve the user; the portal's file goes once read. A portal that does not
# answer (one waiting for the user) holds the run up no longer than the limit:
# the wallpaper the desktop settings name then (GSettings, keyfile back end),
# else black.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
start_sway "1024x768"

BUS_PID= PORTAL_PID=
trap 'kill $BUS_PID $PORTAL_PID 2>/dev/null; cleanup' EXIT
session_command dbus-daemon --session --nofork --nopidfile --address="unix:path=$SESSION_RUNTIME/bus"
"${SESSION_COMMAND[@]}" >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
wait_until 10 test -S "$SESSION_RUNTIME/bus" || fail "no session bus: $(cat "$WORK/bus.log")"

# start_portal [silent]: the stand-in, once it owns the portal's name.
start_portal() {
  [ -z "$PORTAL_PID" ] || kill "$PORTAL_PID"
  : >"$WORK/portal.log"
  session_command env DBUS_SESSION_BUS_ADDRESS="unix:path=$SESSION_RUNTIME/bus" \
    "${FAKE_PORTAL:?path of fake_portal}" "$WORK/desktop.png" "$SESSION_RUNTIME/shots" "$@"
  "${SESSION_COMMAND[@]}" >"$WORK/portal.log" 2>&1 &
  PORTAL_PID=$!
  wait_until 10 grep -q ready "$WORK/portal.log" || fail "no portal: $(cat "$WORK/portal.log")"
}

# background_shown "R G B": mostly that colour with flakes over it.
background_shown() {
  session_shot "$WORK/shot.png" HEADLESS-1 || return 1
  (($(png_colour "$WORK/shot.png" "$1") > 1024 * 768 / 2)) && (($(png_light "$WORK/shot.png") > 50))
}

# run_without_grim: the saver with nothing on its PATH, until its window shows.
run_without_grim() {
  mkdir -p "$WORK/empty"
  session_command env PATH="$WORK/empty" GSETTINGS_BACKEND=keyfile "$PROGRAM" -s
  "${SESSION_COMMAND[@]}" >"$WORK/saver.log" 2>&1 &
  APP_PID=$!
  wait_until 15 session_window "$SAVER_TITLE" fullscreen || fail "no saver window: $(cat "$WORK/saver.log")"
}

convert -size 1024x768 xc:"rgb(30,160,60)" "$WORK/desktop.png"
mkdir -p "$SESSION_RUNTIME/shots"
if ((EUID == 0)); then chown nobody:nogroup "$SESSION_RUNTIME/shots"; fi
write_session_config "background = 1" "exiton = 0"

echo "-- the portal's picture under the snow, asked for without the user; its file removed"
start_portal
run_without_grim
wait_until 10 background_shown "30 160 60" || fail "the portal's picture is not shown"
grep -qx "interactive=false" "$WORK/portal.log" || fail "asked: $(cat "$WORK/portal.log")"
[ -z "$(ls -A "$SESSION_RUNTIME/shots")" ] || fail "the portal's file is left: $(ls "$SESSION_RUNTIME/shots")"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
APP_PID=

# set_wallpaper URI OPTIONS: the desktop's background settings.
set_wallpaper() {
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf "[org/gnome/desktop/background]\npicture-uri='%s'\npicture-options='%s'\n" "$1" "$2" \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  if ((EUID == 0)); then chown -R nobody:nogroup "$XDG_CONFIG_HOME"; fi
}

echo "-- a portal that does not answer: the run starts within the limit, on the wallpaper"
convert -size 64x48 xc:"rgb(40,40,200)" "$WORK/wallpaper.png"
set_wallpaper "file://$WORK/wallpaper.png" zoom
start_portal silent
run_without_grim
wait_until 10 background_shown "40 40 200" || fail "the wallpaper is not shown"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
APP_PID=

echo "-- neither an answer nor a wallpaper: black"
set_wallpaper "" none
run_without_grim
wait_until 10 background_shown "0 0 0" || fail "not black"
kill -TERM "$APP_PID"
wait_for_exit "$APP_PID" 10
APP_PID=
echo PASS
