#include "app/Modes.h"

#include "dialog/SettingsMode.h"
#include "dialog/Uninstall.h"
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
    case Mode::Settings:
      SettingsMode(SettingsOwner(static_cast<NativeWindow>(line.targetWindow)));
      break;
    case Mode::SettingsWithoutOwner:
      SettingsMode(0);
      break;
    case Mode::Preview:
      RunPreview(line.targetWindow);
      break;
    case Mode::Uninstall:
      UninstallMode();
      break;
    case Mode::Nothing:
      break;
  }
}

}  // namespace fl
