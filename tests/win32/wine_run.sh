#!/bin/sh
# wine_run.sh PREFIX PROGRAM [ARGS...]
# Runs a Windows program under Wine in a private prefix, made on first use
# (under a lock, since tests start in parallel), with one persistent wine
# server so that each start takes milliseconds.
set -u
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko: the program needs neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64

(
  flock 9
  if [ ! -f "$prefix/.frostlight-ready" ]; then
    mkdir -p "$prefix"
    wineboot -i >/dev/null 2>&1 </dev/null 9>&-
    # Wine's multithreaded Direct3D does not work on Xvfb.
    wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null 9>&-
    wineserver -w 9>&-
    touch "$prefix/.frostlight-ready"
  fi
  # The server and Wine's own background programs, which the first program of a
  # session starts, must not hold the caller's output open: a test runner
  # waiting for the end of that output would wait for them. So the session is
  # started here, with nothing open, and outlives each program by a minute.
  wineserver -p60 >/dev/null 2>&1 </dev/null 9>&-
  wine cmd /c exit >/dev/null 2>&1 </dev/null 9>&-
) 9>"$prefix.lock"

exec wine "$@"
