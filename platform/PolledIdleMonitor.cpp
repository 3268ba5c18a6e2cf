/*
 * Sleeps the wait, then asks the session's idle time and reports Idle or Active, counting idleness
 * only from the last Arm.
 */
#include "platform/PolledIdleMonitor.h"

#include <algorithm>
#include <thread>

namespace fl {

void PolledIdleMonitor::Arm(std::chrono::milliseconds idleTime) {
  idleTime_ = idleTime;
  armed_ = std::chrono::steady_clock::now();
}

IdleMonitor::State PolledIdleMonitor::Wait(std::chrono::milliseconds wait) {
  std::this_thread::sleep_for(wait);
  const std::optional<std::chrono::milliseconds> idle = IdleTime();
  if (!idle) return State::Lost;
  const auto sinceArmed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - armed_);
  // The minimum ignores input-free time before Arm: idle for 10 s but armed 3 s ago counts as 3 s.
  return std::min(*idle, sinceArmed) >= idleTime_ ? State::Idle : State::Active;
}

}  // namespace fl
