#pragma once
#include <windows.h>

#include "platform/Clock.h"

namespace fl {

// The system timer's resolution calls (winmm), replaceable in tests.
struct TimerResolution {
  UINT(WINAPI* begin)(UINT milliseconds);
  UINT(WINAPI* end)(UINT milliseconds);
};

class Win32Clock : public Clock {
 public:
  Win32Clock();
  explicit Win32Clock(TimerResolution resolution) : resolution_(resolution) {}
  ~Win32Clock() override { EndFineTimer(); }
  Win32Clock(const Win32Clock&) = delete;
  Win32Clock& operator=(const Win32Clock&) = delete;

  std::uint64_t Milliseconds() override;
  // The first sleep sets the system timer to 1 ms: at its usual 15.6 ms a
  // sleep of 5 ms lasts a whole tick and frames miss the retrace.
  void Sleep(int milliseconds) override;
  WallClock LocalNow() override;
  // Gives the system timer its own resolution back; the next sleep asks again.
  void EndFineTimer();

 private:
  TimerResolution resolution_;
  bool fine_ = false;
};

}  // namespace fl
