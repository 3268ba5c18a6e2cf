#include "app/Modes.h"

#include "saver/Preview.h"
#include "saver/ScreenRun.h"
#include "settings/Settings.h"

namespace fl {

void RunMode(const CommandLine& line) {
  switch (line.mode) {
    case Mode::Screensaver:
      ScreensaverMode();
      break;
    case Mode::WriteConfig:
      SaveSettings();
      break;
    case Mode::Preview:
      RunPreview(line.targetWindow);
      break;
    case Mode::Nothing:
    case Mode::Uninstall:
    case Mode::Settings:
    case Mode::SettingsWithoutOwner:
      // The window modes are not part of this build yet: they end at once.
      break;
  }
}

}  // namespace fl
