#include "platform/posix/PosixInstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

std::string PosixInstanceGuard::PrivateLockFolder(const std::string& name) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary && temporary[0] == '/' ? temporary : "/tmp";
  return folder + "/" + name + "-" + std::to_string(geteuid());
}

namespace {

int OpenLockFile(int folder, const std::string& file) {
  return openat(folder, file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// The temporary folder is shared by all users, and anyone may make a name
// there first: a lock in a folder another user owns or may write in (or a
// link to one) could be held by them and keep the screensaver from running.
// Such a folder is not used; -1 then.
int OpenPrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int OpenPrivateLock(const std::string& name) {
  const int folder = OpenPrivateFolder(PosixInstanceGuard::PrivateLockFolder(name));
  if (folder < 0) return -1;
  const int fd = OpenLockFile(folder, name + ".lock");
  close(folder);
  return fd;
}

}  // namespace

bool PosixInstanceGuard::Acquire(const std::string& name) {
  Release();
  const std::string runtime = RuntimeLockPath(name);
  int fd = runtime.empty() ? -1 : OpenLockFile(AT_FDCWD, runtime);
  if (fd < 0) fd = OpenPrivateLock(name);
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
