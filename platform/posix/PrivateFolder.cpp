/*
 * Creates a uniquely named folder under XDG_RUNTIME_DIR or /tmp when built, and when destroyed
 * unlinks its entries and removes it; Made reports whether creation worked.
 */
#include "platform/posix/PrivateFolder.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace fl {

PrivateFolder::PrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string pattern = std::string(runtime && *runtime ? runtime : "/tmp") + "/frostlight-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp replaces the six Xs and creates the folder with mode 0700; if it fails, path_ stays
  // empty.
  if (mkdtemp(name.data())) path_ = name.data();
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  // A helper ended half-way may have left any file behind.
  if (DIR* folder = opendir(path_.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        unlink((path_ + "/" + entry->d_name).c_str());
      }
    }
    closedir(folder);
  }
  rmdir(path_.c_str());
}

}  // namespace fl
