#pragma once
#include <chrono>

namespace fl {

// Keeps presents to the display's refresh rate where the present itself does
// not wait for the retrace, so that snow, which moves a fixed step per frame,
// falls at the same speed on every machine. A present that claims to wait is
// trusted until it shows otherwise: presents coming much faster than the
// refresh rate turn the pacing on.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // refreshHz of 0 or less means unknown: 60 Hz.
  void Start(int refreshHz, bool presentWaits);
  // Called right after a present; returns how long to wait before the next
  // frame begins.
  Clock::duration AfterPresent(Clock::time_point now);
  Clock::duration Period() const { return period_; }
  bool Pacing() const { return !presentWaits_; }

 private:
  static constexpr int kTrialPresents = 30;
  static constexpr int kCatchUp = 3;  // periods of delay that are made up

  Clock::duration period_ = std::chrono::microseconds(16667);
  bool presentWaits_ = false;
  bool started_ = false;
  Clock::time_point due_;
  // Checking a present that claims to wait.
  int trialCount_ = 0;
  Clock::time_point trialStart_;
};

}  // namespace fl
