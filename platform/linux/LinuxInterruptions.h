#pragma once
#include "platform/Interruptions.h"
#include "platform/posix/PosixEndSignals.h"

namespace fl {

// End signals through POSIX, the display's loss through Xlib, or reported by
// the display's client library (Wayland) through DisplayLost.
class LinuxInterruptions : public Interruptions {
 public:
  void CatchEndRequests() override;
  std::optional<int> EndRequest() override;
  void OnDisplayLost(void (*action)()) override;
  // Runs the action given to OnDisplayLost, then ends the process with exit
  // code 0, as on the loss of the X server.
  static void DisplayLost();

 private:
  PosixEndSignals signals_;
  static inline void (*lostAction_)() = nullptr;
};

}  // namespace fl
