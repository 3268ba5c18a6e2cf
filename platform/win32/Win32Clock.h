/*
 * The Clock service for Windows: millisecond count, sleeping and local time.
 */
#pragma once
#include "platform/Clock.h"

namespace fl {

class Win32Clock : public Clock {
 public:
  std::uint64_t Milliseconds() override;
  void Sleep(int milliseconds) override;
  WallClock LocalNow() override;
};

}  // namespace fl
