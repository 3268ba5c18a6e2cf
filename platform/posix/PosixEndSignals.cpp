#include "platform/posix/PosixEndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace fl {
namespace {

// The handler can reach only globals.
volatile sig_atomic_t caughtSignal = 0;
int ends[2] = {-1, -1};
bool piped = false;

void Record(int signal) {
  const int saved = errno;
  if (caughtSignal == 0) caughtSignal = signal;
  const char byte = 1;
  // A full pipe already says that a signal came.
  if (ends[1] >= 0) {
    [[maybe_unused]] ssize_t written = write(ends[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void PosixEndSignals::Catch(bool evenIgnored) {
  if (!piped && pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) ends[0] = ends[1] = -1;
  piped = true;
  struct sigaction action {};
  action.sa_handler = &Record;
  sigemptyset(&action.sa_mask);
  // Calls that a signal interrupts go on; the flag is read between frames.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction inherited {};
    if (!evenIgnored && sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

std::optional<int> PosixEndSignals::ExitCode() const {
  const int signal = caughtSignal;
  if (signal == 0) return std::nullopt;
  return 128 + signal;
}

int PosixEndSignals::ReadEnd() const { return ends[0]; }

}  // namespace fl
