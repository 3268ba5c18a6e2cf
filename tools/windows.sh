#!/usr/bin/env bash
# Builds the Windows screensaver with the mingw-w64 cross compiler:
# build-win/frostlight.scr with its data\ folder beside it.
# Usage: tools/windows.sh [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build-win" -j"$(nproc)"
