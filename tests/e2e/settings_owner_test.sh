#!/usr/bin/env bash
# /c:<id> of a child window: the settings window is transient for the child's
# top-level parent; an id that is no window opens it without owner, and so
# does -c alone (the desktop menu's), whichever window is active.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_lib.sh"
start_xvfb 1024x768x24

xmessage -name owner -title "Owner window" "owner" &
OWNER_PID=$!
trap 'kill $OWNER_PID 2>/dev/null || true; cleanup' EXIT
owner=$(wait_window '^Owner window$') || fail "no owner window"
child=$(xwininfo -children -id "$owner" | awk '/^ +0x/ {print $1; exit}')
[ -n "$child" ] || fail "owner window has no child"

start_settings "/c:$child"
transient=$(xprop -id "$SETTINGS_WIN" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ $((transient)) = $((owner)) ] || fail "transient for '$transient', not $owner"
# Modal over its owner, which takes no input meanwhile.
xprop -id "$SETTINGS_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "not modal"
click $CANCEL_XY
expect_settings_end
# The owner has the focus back.
[ $(($(xdotool getwindowfocus))) = $((owner)) ] || fail "focus on $(xdotool getwindowfocus), not $owner"

# A window manager makes the owner window the active one.
start_window_manager
for _ in $(seq 100); do
  xdotool windowactivate "$owner" 2>/dev/null || true
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
  [ -n "$active" ] && [ $((active)) = $((owner)) ] && break
  sleep 0.1
done
[ $((active)) = $((owner)) ] || fail "the owner window never became active: $active"
for switch in /c:0x7fffffff -c; do
  start_settings "$switch"
  transient=$(xprop -id "$SETTINGS_WIN" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
  [ -z "$transient" ] || fail "$switch: owned by $transient"
  click $CANCEL_XY
  expect_settings_end
done
echo "settings owner: ok"
