// Picture files read whole through POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureLimits.h"

namespace fl {

// Opened without blocking so that a named pipe or device given as a picture
// cannot stall us.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= kMaxPictureFileBytes) {
    try {
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
      }
      // A file that shrank while we read it is taken as far as it went.
      bytes.resize(done);
      if (done > 0) result = std::move(bytes);
    } catch (const std::bad_alloc&) {
      result.reset();
    }
  }
  close(fd);
  return result;
}

}  // namespace fl
