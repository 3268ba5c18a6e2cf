#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace fl {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Drives a pacer with frames that take `work` each (drawing, rest and
// present), sleeping as told; returns the times the frames began.
std::vector<Clock::time_point> RunFrames(FramePacer& pacer, Clock::duration work, int frames) {
  std::vector<Clock::time_point> starts;
  Clock::time_point now{};
  for (int frame = 0; frame < frames; ++frame) {
    starts.push_back(now);
    now += work;
    now += pacer.AfterPresent(now);
  }
  return starts;
}

TEST(FramePacer, FastFramesWithoutRetraceWaitKeepToTheRefreshRate) {
  struct Case {
    int hz;
    Clock::duration period;
  } cases[] = {{60, microseconds(16667)}, {0, microseconds(16667)}, {75, microseconds(13333)}};
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.Start(c.hz, false);
    const auto starts = RunFrames(pacer, milliseconds(7), 602);
    // After the first, which starts the schedule, 600 frames take 600
    // periods, whatever the frames cost.
    const auto span = starts.back() - starts[1];
    EXPECT_NEAR(std::chrono::duration<double>(span).count(),
                600 * std::chrono::duration<double>(c.period).count(), 0.002)
        << c.hz << " Hz";
  }
}

TEST(FramePacer, ShortDelaysAreMadeUpLongOnesStartAnew) {
  FramePacer pacer;
  pacer.Start(60, false);
  Clock::time_point now{};
  now += pacer.AfterPresent(now);  // the first present starts the schedule
  // A frame 25 ms late (due at 16.7): the frames due at 33.3 are made up at
  // once, then the old grid holds (due at 50).
  now += milliseconds(42);
  EXPECT_EQ(pacer.AfterPresent(now), Clock::duration::zero());
  now += milliseconds(2);
  EXPECT_EQ(pacer.AfterPresent(now), Clock::duration::zero());
  now += milliseconds(2);
  EXPECT_NEAR(Milliseconds(pacer.AfterPresent(now)), 50.0 - 46.0, 0.01);
  // Late by more than three periods: a new schedule from now instead of a
  // burst; the next fast frame waits a whole period.
  now = Clock::time_point{} + milliseconds(200);
  EXPECT_EQ(pacer.AfterPresent(now), Clock::duration::zero());
  now += milliseconds(2);
  EXPECT_NEAR(Milliseconds(pacer.AfterPresent(now)), 14.67, 0.01);
}

TEST(FramePacer, ARetraceWaitIsTrustedOnlyWhileItShows) {
  FramePacer working;
  working.Start(60, true);
  // Presents that wait for the retrace come once per period: never an extra wait.
  for (int frame = 0; frame < 200; ++frame) {
    EXPECT_EQ(working.AfterPresent(Clock::time_point{} + frame * microseconds(16667)), Clock::duration::zero());
  }
  EXPECT_FALSE(working.Pacing());

  // A driver that claims the wait but returns at once is paced after a while.
  FramePacer claimed;
  claimed.Start(60, true);
  const auto starts = RunFrames(claimed, milliseconds(6), 200);
  EXPECT_TRUE(claimed.Pacing());
  EXPECT_NEAR(Milliseconds(starts[199] - starts[100]), 99 * 16.667, 0.1);
}

}  // namespace
}  // namespace fl
