#pragma once
#include <optional>

namespace fl {

// SIGTERM, SIGINT and SIGHUP turned into a flag: the handler only records the
// signal, so the program can end in its own time and clean up after itself.
class PosixEndSignals {
 public:
  void Catch();
  // 128 + the number of the first signal caught, the shell's usual exit code for it.
  std::optional<int> ExitCode() const;
};

}  // namespace fl
