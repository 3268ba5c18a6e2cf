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
  "${SESSION_USER[@]}" env -i PATH="$PATH" HOME="$SESSION_HOME" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$SESSION_RUNTIME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
    WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$SESSION_RUNTIME/sway.sock" \
    FROSTLIGHT_VENDOR_HOST="$FROSTLIGHT_VENDOR_HOST" "$@"
}

# start_sway "WxH[ WxH...]" [extra sway config lines]: a headless sway with one
# output per size, side by side from the left (HEADLESS-1, HEADLESS-2, ...),
# and its socket ready.
start_sway() {
  command -v sway >/dev/null || fail "sway is not installed (tools/setup.sh installs it)"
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
