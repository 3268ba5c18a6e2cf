# A private Wayland session for the end-to-end tests: sway's headless back end
# with software rendering and no input devices. Source it after lib.sh.
#
# sway refuses to run as root, so under root the compositor and every client run
# as nobody; WORK is opened to that user. Programs in the session are started
# with in_session, which gives them the session's environment (the private
# runtime folder holds only this compositor, so its socket is wayland-1) and
# nothing of the caller's X display.

SWAY_PID=
SESSION_USER=()
if ((EUID == 0)); then
  chmod 755 "$WORK"
  SESSION_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
SESSION_HOME=$WORK/session-home
SESSION_RUNTIME=$WORK/session-runtime

# in_session COMMAND...: runs COMMAND as a client of the session (the config
# folder is XDG_CONFIG_HOME, as in lib.sh).
in_session() {
  session_command "$@"
  "${SESSION_COMMAND[@]}"
}

# session_command COMMAND...: sets SESSION_COMMAND to what in_session runs. Run
# as a simple command in the background ("${SESSION_COMMAND[@]}" &), $! is
# COMMAND's own process, not a shell's that would take the signals sent to it.
SESSION_COMMAND=()
session_command() {
  SESSION_COMMAND=("${SESSION_USER[@]}" env -i PATH="$PATH" HOME="$SESSION_HOME" LANG=C.UTF-8
    XDG_RUNTIME_DIR="$SESSION_RUNTIME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME"
    WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$SESSION_RUNTIME/sway.sock"
    FROSTLIGHT_VENDOR_HOST="$FROSTLIGHT_VENDOR_HOST" "$@")
}

# start_sway "WxH[ WxH...]"; skips the test (exit 77) where sway is not installed [extra sway config lines]: a headless sway with one
# output per size, side by side from the left (HEADLESS-1, HEADLESS-2, ...),
# and its socket ready.
start_sway() {
  if ! command -v sway >/dev/null; then
    echo "SKIP: sway is not installed (tools/setup.sh installs it)"
    exit 77
  fi
  local sizes=$1 extra=${2:-} x=0 n=0 size
  mkdir -p "$SESSION_HOME" "$SESSION_RUNTIME" "$XDG_CONFIG_HOME"
  chmod 700 "$SESSION_RUNTIME"
  {
    for size in $sizes; do
      n=$((n + 1))
      echo "output HEADLESS-$n mode $size position $x 0 bg #c83214 solid_color"
      x=$((x + ${size%x*}))
    done
    echo "default_border none"
    echo "focus_follows_mouse no"
    echo "xwayland disable"
    printf '%s\n' "$extra"
  } >"$WORK/sway.conf"
  if ((EUID == 0)); then chown -R nobody:nogroup "$SESSION_HOME" "$SESSION_RUNTIME" "$XDG_CONFIG_HOME"; fi
  chmod 644 "$WORK/sway.conf"
  "${SESSION_USER[@]}" env -i PATH="$PATH" HOME="$SESSION_HOME" XDG_RUNTIME_DIR="$SESSION_RUNTIME" \
    SWAYSOCK="$SESSION_RUNTIME/sway.sock" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS="$n" \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
  SWAY_PID=$!
  WM_PID=$SWAY_PID  # lib.sh's clean-up ends it
  for _ in $(seq 100); do
    in_session swaymsg -t get_outputs >/dev/null 2>&1 && return 0
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "sway did not start: $(tail -5 "$WORK/sway.log")"
}

stop_sway() {
  [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null || true
  SWAY_PID= WM_PID=
}

# session_shot FILE [OUTPUT]: a PNG of the whole session, or of one output.
session_shot() {
  if [ -n "${2:-}" ]; then in_session grim -o "$2" - >"$1"; else in_session grim - >"$1"; fi
}

# png_colour PNG "R G B": how many pixels have about that colour (ImageMagick
# counts a whole screen in a fraction of the time bmp_probe.py takes).
png_colour() {
  local rgb="rgb(${2// /,})"
  convert "$1" -alpha off -fuzz 4% -fill white +opaque "$rgb" -fill black -opaque "$rgb" \
    -format '%[fx:round((1-mean)*w*h)]' info:
}

# png_light PNG: how many pixels are light (each channel 160 or more), as
# bmp_probe.py's count-light.
png_light() {
  convert "$1" -alpha off -channel RGB -separate -evaluate-sequence min -threshold 62.5% \
    -format '%[fx:round(mean*w*h)]' info:
}

# write_session_config "key = value" ...: write_config, in folders the session's
# user can write to (the run saves its desktop copy beside config.ini).
write_session_config() {
  write_config "$@"
  if ((EUID == 0)); then chown -R nobody:nogroup "$XDG_CONFIG_HOME"; fi
}

# session_window TITLE [fullscreen]: whether a visible window of that title is
# in the session (and full screen: sway says so once its first frame is shown).
session_window() {
  in_session swaymsg -r -t get_tree | python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
title, full = sys.argv[1], sys.argv[2] == "fullscreen"
sys.exit(0 if any(n.get("name") == title and n.get("visible") and (not full or n.get("fullscreen_mode") == 1)
                  for n in nodes(json.load(sys.stdin))) else 1)' "$1" "${2:-}"
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds;
# false when the time is up or APP_PID ended first.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 5))); do
    "$@" && return 0
    [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# start_session_saver [args...]: start_saver for the session: the program as its
# client, until its full-screen window shows.
start_session_saver() {
  session_command env --default-signal=INT "$PROGRAM" "${@:--s}"
  "${SESSION_COMMAND[@]}" >"$WORK/saver.log" 2>&1 &
  APP_PID=$!
  wait_until 15 session_window "$SAVER_TITLE" fullscreen || fail "no full-screen saver window: $(cat "$WORK/saver.log")"
}

# session_keys WTYPE-ARGS...: types in the session. The compositor has no
# keyboard of its own: wtype's virtual one is announced first, and the keys go
# after a pause in which the client takes it.
session_keys() {
  in_session wtype -s 500 "$@" -s 200
}
