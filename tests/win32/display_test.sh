#!/bin/bash
# The Direct3D 9 display's own tests (tests/win32/display) under Wine on a
# private Xvfb: modes, pixels of every kind of draw read back, shared textures,
# frames that allocate nothing.
source "$(dirname "$0")/wine.sh"
start_wine 1024x768x24
tests="${FROSTLIGHT_BUILD_DIR:?the build folder}/tests/win32/display/win32_display_tests.exe"
"$WINE_RUN" "$WINE_PREFIX" "$tests" || fail "display tests: exit code $?"
echo "PASS"
