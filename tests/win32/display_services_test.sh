#!/bin/bash
# The Windows services that need a screen, under Wine on a private Xvfb: the
# GDI capture reads a window of a known colour, and GDI text renders at the
# screen's resolution. Their unit tests skip where Wine has no display.
source "$(dirname "$0")/wine.sh"
start_wine

tests="${FROSTLIGHT_BUILD_DIR:?build folder}/tests/win32/win32_tests.exe"
[ -f "$tests" ] || fail "no $tests"
"$WINE_RUN" "$WINE_PREFIX" "$tests" --gtest_filter='GdiScreenGrabber*:GdiFontService*' \
  --gtest_also_run_disabled_tests >"$WORK/tests.log" 2>&1 || { cat "$WORK/tests.log"; fail "the display tests failed"; }
grep -q 'SKIPPED' "$WORK/tests.log" && { cat "$WORK/tests.log"; fail "a display test was skipped on a display"; }
grep -q '\[  PASSED  \] [1-9]' "$WORK/tests.log" || { cat "$WORK/tests.log"; fail "no display test ran"; }
echo "PASS"
