#include "process/Process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Shell.h"

namespace fl {

std::string DataFolder;
std::string ConfigPath;
DisplayMode DesktopMode;

namespace {

ExitFunction exit_function = nullptr;

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Makes each level of the folder path, from the root down, where nothing is
// there yet. Failures are silent: later reads and writes in it simply fail.
void MakeFolders(const std::string& path) {
  FileSystem* files = Sys().files;
  if (!files) return;
  const char separators[] = {'/', files->Separator(), '\0'};
  for (std::size_t slash = path.find_first_of(separators, 1); slash != std::string::npos;
       slash = path.find_first_of(separators, slash + 1)) {
    const std::string level = path.substr(0, slash + 1);
    if (files->Kind(level) == PathKind::None) files->MakeFolder(level);
  }
}

}  // namespace

void SetUpDataFolder() {
  FileSystem* files = Sys().files;
  const char separator = files ? files->Separator() : '/';
  std::string base = files ? TrimBlanks(files->UserDataFolder()) : std::string();
  if (base.empty() || (base.back() != '/' && base.back() != separator)) base += separator;
  base += std::string("Larkmoor") + separator + "Frostlight Screensaver" + separator;
  MakeFolders(base);
  DataFolder = base;
  ConfigPath = DataFolder + "config.ini";
}

void OpenWithShell(const std::string& target) {
  if (Sys().shell) Sys().shell->Open(target);
}

void SetExitFunction(ExitFunction exit) { exit_function = exit; }

void EndProcess(int code) {
  if (Sys().shutdown) {
    void (*shutdown)() = Sys().shutdown;
    Sys().shutdown = nullptr;  // an end taken while shutting down must not loop
    shutdown();
  }
  std::fflush(nullptr);
  if (exit_function) exit_function(code);
  std::exit(code);
}

}  // namespace fl
