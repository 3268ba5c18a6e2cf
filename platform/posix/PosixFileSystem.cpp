#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/TemporaryNames.h"

namespace fl {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder that holds path, for creating a sibling and syncing the entry.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool CloseChecked(int fd) {
  // After close fails the descriptor is gone anyway (Linux), so no retry.
  return ::close(fd) == 0 || errno == EINTR;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the rename has happened either way.
  ::fsync(fd);
  ::close(fd);
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The file a chain of symbolic links ends at (path itself when it is no link),
// so that a replacement lands on the target and the links stay links. A loop
// or a chain longer than the system's own limit gives the path unchanged,
// which then fails as the system fails it.
std::string FinalTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return path;
    std::string target(buffer.data(), static_cast<std::size_t>(length));
    current = IsAbsolute(target) ? target : FolderOf(current) + "/" + target;
  }
  return path;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Failed(std::string* failure, int error) {
  if (failure) *failure = std::strerror(error);
  return false;
}

}  // namespace

PathKind PosixFileSystem::Kind(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(WithoutTrailingSlash(path).c_str(), &info) != 0) return PathKind::None;
  return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
}

bool PosixFileSystem::MakeFolder(const std::string& path) {
  const std::string folder = WithoutTrailingSlash(path);
  if (folder.empty()) return false;
  // Private like every per-user configuration folder.
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  return errno == EEXIST && Kind(folder) == PathKind::Folder;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::string& path, std::size_t limit) {
  // Non-blocking open so that a FIFO in the file's place cannot stall us; only
  // regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), limit));
  char buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool PosixFileSystem::ReplaceFileAtomically(const std::string& linkOrPath, std::string_view bytes,
                                            std::string* failure) {
  if (linkOrPath.empty() || linkOrPath.back() == '/') return Failed(failure, EISDIR);
  const std::string path = FinalTarget(linkOrPath);
  std::string temp = FolderOf(path) + "/" + TemporaryPrefixOf(FileNameOf(path)) + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Failed(failure, errno);
  temp = name.data();

  // mkostemp makes the file private; a replaced file keeps its own mode.
  struct stat old {};
  bool ok = true;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  int error = errno;
  if (!CloseChecked(fd) && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Failed(failure, error);
  }
  SyncFolder(FolderOf(path));
  return true;
}

void PosixFileSystem::RemoveLeftoverTemporaries(const std::string& linkOrPath) {
  const std::string path = FinalTarget(linkOrPath);
  const std::string folder = FolderOf(path);
  const std::string name = FileNameOf(path);
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    // Only our own regular files: never a link, a folder or another user's file.
    struct stat info {};
    const std::string leftover = folder + "/" + entry->d_name;
    if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
      ::unlink(leftover.c_str());
    }
  }
  ::closedir(entries);
}

bool PosixFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  ok = CloseChecked(fd) && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string PosixFileSystem::ProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
    if (buffer.size() >= 65536) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string PosixFileSystem::UserDataFolder() {
  const std::string configHome = Environment("XDG_CONFIG_HOME");
  // Relative values are invalid by the base-directory rules and are ignored.
  if (IsAbsolute(configHome)) return WithoutTrailingSlash(configHome);

  std::string home = Environment("HOME");
  if (!IsAbsolute(home)) {
    home.clear();
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  if (!IsAbsolute(home)) return {};
  home = WithoutTrailingSlash(home);
  return (home == "/" ? std::string() : home) + "/.config";
}

std::string PosixFileSystem::Environment(const char* name) {
  const char* value = ::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace fl
