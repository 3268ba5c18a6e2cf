#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

enum class PathKind { None, File, Folder };

// Files and folders. A trailing separator is ignored.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual PathKind Kind(const std::string& path) = 0;
  // Creates one folder level; failure is silent (false).
  virtual bool MakeFolder(const std::string& path) = 0;
  // The file's bytes, at most the first limit of them; nothing when it is no
  // regular file or cannot be read. Ask for one byte more than you take to
  // learn whether the file goes on.
  virtual std::optional<std::string> ReadFile(const std::string& path, std::size_t limit) = 0;
  // Replaces the file so that it holds either the old or the new bytes, never a
  // mix: a temporary beside it (see TemporaryNames.h), flushed and synced, renamed over it, folder synced. A symbolic link is written through:
  // its final target is replaced in the target's folder and the link stays.
  // On failure the temporary is removed, the old file is left as it was and
  // failure, when given, receives the reason in words.
  virtual bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                     std::string* failure = nullptr) = 0;
  // Removes the temporaries that replacements of path killed midway left behind.
  // Only safe while no other process may be replacing the same file.
  virtual void RemoveLeftoverTemporaries(const std::string& path) = 0;
  // Creates or replaces the file; a write that fails removes what was written.
  virtual bool WriteFile(const std::string& path, std::string_view bytes) = 0;
  // Deletes a file; a missing file is no error.
  virtual bool RemoveFile(const std::string& path) = 0;
  // Full path of the running program file.
  virtual std::string ProgramPath() = 0;
  // The per-user application-data folder ($XDG_CONFIG_HOME, else ~/.config),
  // or the empty text when there is none.
  virtual std::string UserDataFolder() = 0;
  // An environment variable, empty when unset.
  virtual std::string Environment(const char* name) = 0;
  // The separator the system writes between folder names; "/" is read as one everywhere.
  virtual char Separator() { return '/'; }
};

}  // namespace fl
