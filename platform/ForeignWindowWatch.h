#pragma once
#include <cstdint>

namespace fl {

// What the display library does not tell about a window of another program:
// whether a number names one, and whether it still exists. While a window is
// watched, protocol errors about it do not end the process.
class ForeignWindowWatch {
 public:
  virtual ~ForeignWindowWatch() = default;
  // The window to draw into (the root window for 0); 0 when the number names none.
  virtual std::uint64_t Watch(std::uint64_t window) = 0;
  // False once the watched window was destroyed or a request on it failed.
  virtual bool Alive() = 0;
  virtual void Stop() = 0;
};

}  // namespace fl
