#pragma once
#include <optional>

namespace fl {

// Ends of the screen run that come from outside the program: a request to end
// (a session logging out, a screensaver daemon stopping its saver, Ctrl+C) and
// the loss of the display connection.
class Interruptions {
 public:
  virtual ~Interruptions() = default;
  // From now on a request to end only sets a flag, which the run polls so that
  // it ends in order and cleans up after itself.
  virtual void CatchEndRequests() = 0;
  // The exit code the process should end with for the request caught since,
  // nothing while none was.
  virtual std::optional<int> EndRequest() = 0;
  // The process cannot go on once the display connection is lost: action runs
  // (it must not touch the display), then the process ends with exit code 0.
  virtual void OnDisplayLost(void (*action)()) = 0;
};

}  // namespace fl
