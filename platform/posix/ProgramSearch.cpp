/*
 * Finds a helper program by bare name: absolute PATH entries in their order, then the caller's
 * extra folders; the first regular executable file wins, else an empty string.
 */
#include "platform/posix/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace fl {
namespace {

bool Executable(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to an executable counts.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::vector<std::string>& moreFolders) {
  // A name with a slash is a path, not a name to search for.
  if (name.empty() || name.find('/') != std::string::npos) return std::string();
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  for (std::string rest = path ? path : ""; !rest.empty();) {
    const std::size_t colon = rest.find(':');
    // Empty and relative entries name the working folder, no place to take a helper from.
    if (std::string folder = rest.substr(0, colon); folder.starts_with('/')) folders.push_back(folder);
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
  }
  folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + name;
    if (Executable(candidate)) return candidate;
  }
  return std::string();
}

}  // namespace fl
