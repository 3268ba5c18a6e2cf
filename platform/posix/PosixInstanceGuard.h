#pragma once
#include "platform/InstanceGuard.h"

namespace fl {

// An exclusive lock on a file named after the guard in $XDG_RUNTIME_DIR, else
// (unset, missing or not writable) in a folder of the temporary folder that
// only this user owns and may enter, made when missing. The system drops the
// lock with the process, so a crashed instance never blocks the next one. Only
// a lock that another process holds loses the guard: when no lock file can be
// opened at all (that folder's name taken by another user's folder, say), the
// program runs unguarded rather than never.
class PosixInstanceGuard : public InstanceGuard {
 public:
  ~PosixInstanceGuard() override;
  bool Acquire(const std::string& name) override;
  void Release() override;

  // The lock file in the runtime folder, and the private folder tried after it
  // (which holds name + ".lock").
  static std::string RuntimeLockPath(const std::string& name);
  static std::string PrivateLockFolder(const std::string& name);

 private:
  int fd_ = -1;
};

}  // namespace fl
