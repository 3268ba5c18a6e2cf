#include "platform/posix/PosixEndSignals.h"

#include <signal.h>

namespace fl {
namespace {

volatile sig_atomic_t caughtSignal = 0;

void Record(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
}

}  // namespace

void PosixEndSignals::Catch() {
  struct sigaction action {};
  action.sa_handler = &Record;
  sigemptyset(&action.sa_mask);
  // Calls that a signal interrupts go on; the flag is read between frames.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the parent chose to ignore (nohup, a background job) stays ignored.
    struct sigaction inherited {};
    if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

std::optional<int> PosixEndSignals::ExitCode() const {
  const int signal = caughtSignal;
  if (signal == 0) return std::nullopt;
  return 128 + signal;
}

}  // namespace fl
