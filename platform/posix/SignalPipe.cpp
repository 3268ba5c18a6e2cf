#include "platform/posix/SignalPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace fl {
namespace {

// The handler can reach only globals; one pipe serves the process.
int ends[2] = {-1, -1};
struct sigaction previousTerm {};
struct sigaction previousInt {};

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already says that a signal came.
  [[maybe_unused]] ssize_t written = write(ends[1], &byte, 1);
  errno = saved;
}

}  // namespace

SignalPipe::SignalPipe() {
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    ends[0] = ends[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGINT, &action, &previousInt);
}

SignalPipe::~SignalPipe() {
  if (ends[0] < 0) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
  close(ends[0]);
  close(ends[1]);
  ends[0] = ends[1] = -1;
}

int SignalPipe::ReadEnd() const { return ends[0]; }

bool SignalPipe::Take() {
  if (ends[0] < 0) return false;
  bool arrived = false;
  char buffer[16];
  while (read(ends[0], buffer, sizeof buffer) > 0) arrived = true;
  return arrived;
}

}  // namespace fl
