#pragma once
#include <optional>

#include "platform/IdleSession.h"

namespace fl {

// An idle monitor for sessions that tell the time since the last input when
// asked (X11, GNOME's idle monitor), rather than sending events.
class PolledIdleMonitor : public IdleMonitor {
 public:
  void Arm(std::chrono::milliseconds idleTime) override;
  State Wait(std::chrono::milliseconds wait) override;

 protected:
  // The session's time since the last input; nothing once it cannot be asked.
  virtual std::optional<std::chrono::milliseconds> IdleTime() = 0;

 private:
  std::chrono::milliseconds idleTime_{0};
  std::chrono::steady_clock::time_point armed_{};
};

}  // namespace fl
