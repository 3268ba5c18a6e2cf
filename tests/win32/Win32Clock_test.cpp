#include "platform/win32/system/Win32Clock.h"

#include <timeapi.h>

#include <gtest/gtest.h>

#include <vector>

namespace fl {
namespace {

// The system timer's rate is the whole machine's: every request must be
// given back, and none made by a process that never sleeps.
std::vector<int> calls;  // +period begun, -period ended
UINT resultOfBegin = TIMERR_NOERROR;
UINT WINAPI Begin(UINT period) {
  calls.push_back(static_cast<int>(period));
  return resultOfBegin;
}
UINT WINAPI End(UINT period) {
  calls.push_back(-static_cast<int>(period));
  return TIMERR_NOERROR;
}

TEST(Win32Clock, OneMillisecondFromTheFirstSleepUntilTheEnd) {
  struct Case {
    const char* what;
    int sleeps;
    UINT begin;
    std::vector<int> expected;
  } cases[] = {
      {"never slept", 0, TIMERR_NOERROR, {}},
      {"slept often", 3, TIMERR_NOERROR, {1, -1}},
      {"refused", 2, TIMERR_NOCANDO, {1, 1}},
  };
  for (const Case& c : cases) {
    calls.clear();
    resultOfBegin = c.begin;
    {
      Win32Clock clock(TimerResolution{&Begin, &End});
      for (int i = 0; i < c.sleeps; ++i) clock.Sleep(0);
      clock.EndFineTimer();
      clock.EndFineTimer();
    }
    EXPECT_EQ(calls, c.expected) << c.what;
  }
}

TEST(Win32Clock, SleepsAgainAfterTheEndAskAgain) {
  calls.clear();
  resultOfBegin = TIMERR_NOERROR;
  {
    Win32Clock clock(TimerResolution{&Begin, &End});
    clock.Sleep(0);
    clock.EndFineTimer();
    clock.Sleep(0);
  }
  EXPECT_EQ(calls, (std::vector<int>{1, -1, 1, -1})) << "the last one ended with the clock";
}

}  // namespace
}  // namespace fl
