/*
 * Keeps files, folders and environment variables in maps. Kind and MakeFolder match paths with
 * trailing slashes removed, while reads, writes and removals use the exact path. failWrites makes
 * folder creation and both writes fail.
 */
#include "tests/fakes/FakeServices.h"

namespace fl::test {
namespace {

// "/a/b//" becomes "/a/b", but "/" stays, because a path of one character is never shortened.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

PathKind FakeFileSystem::Kind(const std::string& path) {
  std::string key = WithoutTrailingSlash(path);
  if (folders.count(key)) return PathKind::Folder;
  if (files.count(key)) return PathKind::File;
  return PathKind::None;
}

bool FakeFileSystem::MakeFolder(const std::string& path) {
  std::string key = WithoutTrailingSlash(path);
  // A folder cannot be made where a file already sits.
  if (failWrites || files.count(key)) return false;
  folders[key] = true;
  return true;
}

std::optional<std::string> FakeFileSystem::ReadFile(const std::string& path, std::size_t limit) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  // Only the first limit bytes are returned.
  return it->second.substr(0, limit);
}

bool FakeFileSystem::ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string* failure) {
  if (failWrites) {
    if (failure) *failure = "No space left on device";
    return false;
  }
  files[path] = std::string(bytes);
  return true;
}

bool FakeFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  if (failWrites) return false;
  files[path] = std::string(bytes);
  return true;
}

// Removing a missing file still reports success.
bool FakeFileSystem::RemoveFile(const std::string& path) {
  files.erase(path);
  return true;
}

std::string FakeFileSystem::Environment(const char* name) {
  auto it = environment.find(name);
  return it == environment.end() ? std::string() : it->second;
}

}  // namespace fl::test
