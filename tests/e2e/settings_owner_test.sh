#!/usr/bin/env bash
# /c:<id> of a child window: the settings window is transient for the child's
# top-level parent; an id that is no window opens it without owner.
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

start_settings "/c:0x7fffffff"
transient=$(xprop -id "$SETTINGS_WIN" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -z "$transient" ] || fail "owned by $transient without a window"
click $CANCEL_XY
expect_settings_end
echo "settings owner: ok"
