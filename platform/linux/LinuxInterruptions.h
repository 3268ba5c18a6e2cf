#pragma once
#include "platform/Interruptions.h"
#include "platform/posix/PosixEndSignals.h"

namespace fl {

// End signals through POSIX, the display's loss through Xlib.
class LinuxInterruptions : public Interruptions {
 public:
  void CatchEndRequests() override;
  std::optional<int> EndRequest() override;
  void OnDisplayLost(void (*action)()) override;

 private:
  PosixEndSignals signals_;
};

}  // namespace fl
