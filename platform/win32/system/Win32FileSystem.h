#pragma once
#include "platform/FileSystem.h"

namespace fl {

// Paths are UTF-8 with "\" (or "/") between folder names.
class Win32FileSystem : public FileSystem {
 public:
  PathKind Kind(const std::string& path) override;
  bool MakeFolder(const std::string& path) override;
  std::optional<std::string> ReadFile(const std::string& path, std::size_t limit) override;
  bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string* failure = nullptr) override;
  void RemoveLeftoverTemporaries(const std::string& path) override;
  bool WriteFile(const std::string& path, std::string_view bytes) override;
  bool RemoveFile(const std::string& path) override;
  std::string ProgramPath() override;
  // The roaming application-data folder of the user.
  std::string UserDataFolder() override;
  std::string Environment(const char* name) override;
  char Separator() override { return '\\'; }
};

}  // namespace fl
