#include "platform/posix/PosixInstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fl {

PosixInstanceGuard::~PosixInstanceGuard() { Release(); }

std::string PosixInstanceGuard::RuntimeLockPath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + name + ".lock";
  return {};
}

std::string PosixInstanceGuard::TemporaryLockPath(const std::string& name) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary && temporary[0] == '/' ? temporary : "/tmp";
  // The temporary folder is shared by all users; the guard is per user.
  return folder + "/" + name + "-" + std::to_string(getuid()) + ".lock";
}

namespace {

int OpenLockFile(const std::string& path) {
  if (path.empty()) return -1;
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

bool PosixInstanceGuard::Acquire(const std::string& name) {
  Release();
  int fd = OpenLockFile(RuntimeLockPath(name));
  if (fd < 0) fd = OpenLockFile(TemporaryLockPath(name));
  if (fd < 0) return true;  // nothing to lock: no sign of another instance either
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks is no sign of another instance either.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    return !heldElsewhere;
  }
  fd_ = fd;
  return true;
}

void PosixInstanceGuard::Release() {
  if (fd_ >= 0) {
    close(fd_);  // closing drops the lock; the file stays for the next instance
    fd_ = -1;
  }
}

}  // namespace fl
