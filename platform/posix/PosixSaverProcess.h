#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/IdleSession.h"

namespace fl {

// A child program run beside the caller, which keeps its standard output and
// error (its messages reach the same log) and ends with it: the system sends
// it SIGTERM when the caller dies, even by SIGKILL.
class PosixSaverProcess : public SaverProcess {
 public:
  // arguments() gives the program's path and its arguments at each start.
  explicit PosixSaverProcess(std::function<std::vector<std::string>()> arguments)
      : arguments_(std::move(arguments)) {}
  ~PosixSaverProcess() override { End(); }

  bool Start() override;
  bool Running() override;
  // SIGTERM, then SIGKILL when it has not ended within a few seconds (a run
  // showing a message box may not answer).
  void End() override;

 private:
  std::function<std::vector<std::string>()> arguments_;
  int pid_ = -1;
};

}  // namespace fl
