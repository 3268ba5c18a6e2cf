#!/usr/bin/env bash
# The preview under Wine: /p HANDLE puts a child window "PreviewWindowClass"
# over the whole client area of another program's window and follows its size;
# WM_CLOSE to the child ends the program with exit code 0, and so does a host
# that destroys its own window while its program lives on (tried several times:
# the end may reach the preview at any point of its message loop). A handle
# that names no window ends it at once.
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/ui_lib.sh"
start_wine

# wait_child W H: the host's child is our preview window at that size.
wait_child() {
  local child
  for _ in $(seq 100); do
    child=$(tool child "$HOST" || true)
    case $child in
      *" $1 $2 PreviewWindowClass") CHILD=${child%% *}; return 0 ;;
    esac
    kill -0 "$APP_PID" 2>/dev/null || fail "preview ended: $(cat "$WORK/scr.log")"
    sleep 0.1
  done
  fail "no preview child of $1 x $2: ${child:-none}"
}

start_host
start_scr /p "$HOST"
wait_child 200 150
tool resize "$HOST" 320 240
wait_child 320 240
tool close "$CHILD"
expect_end

for _ in 1 2 3 4 5 6 7 8 9 10; do
  start_host
  start_scr /p "$HOST"
  wait_child 200 150
  tool vanish "$HOST"
  expect_end 10
done

start_scr /p 12345
expect_end

# A number beyond 32 bits names no window, not the one its low half names.
start_host
start_scr /p $(((1 << 32) | HOST))
expect_end
[ -z "$(tool child "$HOST" || true)" ] || fail "a preview in the host of a 33-bit number"
