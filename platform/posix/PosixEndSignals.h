#pragma once
#include <optional>

namespace fl {

// SIGTERM, SIGINT and SIGHUP turned into a flag and a readable file
// descriptor: the handler only records the signal and writes one byte, so the
// program can end in its own time and clean up after itself, and a blocking
// event loop can poll for them beside its own connection. One record serves
// the process.
class PosixEndSignals {
 public:
  // Catches the signals from now on. A signal that the parent chose to
  // ignore (nohup, a background job) stays ignored unless `evenIgnored`: a
  // host that ends its preview by a signal means it whatever it inherited.
  void Catch(bool evenIgnored = false);
  // 128 + the number of the first signal caught, the shell's usual exit code for it.
  std::optional<int> ExitCode() const;
  // Readable once a signal arrived; -1 before Catch or when no pipe could be made.
  int ReadEnd() const;
};

}  // namespace fl
