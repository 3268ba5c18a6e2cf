#include "platform/linux/LinuxInterruptions.h"

#include "platform/x11/DisplayLoss.h"

namespace fl {

void LinuxInterruptions::CatchEndRequests() { signals_.Catch(); }

std::optional<int> LinuxInterruptions::EndRequest() { return signals_.ExitCode(); }

void LinuxInterruptions::OnDisplayLost(void (*action)()) { OnX11ConnectionLost(action); }

}  // namespace fl
