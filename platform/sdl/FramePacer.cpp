#include "platform/sdl/FramePacer.h"

namespace fl {

void FramePacer::Start(int refreshHz, bool presentWaits) {
  const int hz = refreshHz > 0 ? refreshHz : 60;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
  presentWaits_ = presentWaits;
  started_ = false;
  trialCount_ = 0;
}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point now) {
  if (presentWaits_) {
    // A retrace-bound present cannot come faster than the refresh rate; when
    // the first presents come at well above it, the wait is not there.
    if (trialCount_ == 0) trialStart_ = now;
    if (trialCount_ < kTrialPresents) {
      ++trialCount_;
      return Clock::duration::zero();
    }
    if (trialCount_ == kTrialPresents) {
      ++trialCount_;
      presentWaits_ = now - trialStart_ >= kTrialPresents * period_ * 3 / 4;
    }
    if (presentWaits_) return Clock::duration::zero();
  }
  if (!started_ || now - due_ >= kCatchUp * period_) {
    // The first frame, or one late by several periods: a new schedule from
    // now rather than a burst of frames to catch up. A busy machine's shorter
    // delays are made up, so that the snow keeps its speed on average.
    started_ = true;
    due_ = now + period_;
    return Clock::duration::zero();
  }
  const Clock::time_point frameStart = now < due_ ? due_ : now;
  const Clock::duration wait = frameStart - now;
  due_ += period_;
  return wait;
}

}  // namespace fl
