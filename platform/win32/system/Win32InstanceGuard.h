#pragma once
#include "platform/InstanceGuard.h"

namespace fl {

// A named mutex of the user's session: the system releases it when the process
// ends, however it ends.
class Win32InstanceGuard : public InstanceGuard {
 public:
  ~Win32InstanceGuard() override;
  bool Acquire(const std::string& name) override;
  void Release() override;

 private:
  void* mutex_ = nullptr;
};

}  // namespace fl
