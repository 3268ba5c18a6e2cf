#include "app/Modes.h"

#include <cstdio>
#include <string>

#include "dialog/SettingsMode.h"
#include "dialog/Uninstall.h"
#include "process/Process.h"
#include "saver/FrameworkRun.h"
#include "saver/Preview.h"
#include "saver/ScreenRun.h"
#include "settings/Settings.h"

namespace fl {

namespace {

// The one mode whose whole job is the save, so a failure must not pass for
// success: it is named on standard error and ends with a non-zero code.
void WriteConfig() {
  std::string failure;
  if (SaveSettings(&failure)) return;
  std::fprintf(stderr, "%s: cannot save %s: %s\n", ProductName, ConfigPath.c_str(), failure.c_str());
  EndProcess(1);
}

}  // namespace

void RunMode(const CommandLine& line) {
  switch (line.mode) {
    case Mode::Screensaver:
      ScreensaverMode();
      break;
    case Mode::WriteConfig:
      WriteConfig();
      break;
    case Mode::Settings:
      SettingsMode(SettingsOwner(static_cast<NativeWindow>(line.targetWindow)));
      break;
    case Mode::SettingsWithoutOwner:
      SettingsMode(0);
      break;
    case Mode::Framework:
      ApplyOverrides(line.framework.overrides);
      FrameworkMode(line.framework.target);
      break;
    case Mode::Preview:
      RunPreview(line.targetWindow);
      break;
    case Mode::Uninstall:
      UninstallMode();
      break;
    case Mode::Nothing:
    case Mode::IdleWatch:  // started before the rest of the program (IdleMode.h)
      break;
  }
}

}  // namespace fl
