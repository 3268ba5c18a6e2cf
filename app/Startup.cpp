#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/IdleMode.h"
#include "app/Modes.h"
#include "process/Process.h"
#include "platform/Displays.h"
#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "saver/BuiltInImages.h"
#include "saver/Capture.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace fl {

void RunProgram(const std::vector<std::string>& parameters) {
  const CommandLine line = ReadCommandLine(parameters, std::getenv("XSCREENSAVER_WINDOW"), Sys().frameworks,
                                           Sys().idleSession != nullptr);
  // The watcher stays resident beside the runs it starts: it touches neither
  // the display nor the settings.
  if (line.mode == Mode::IdleWatch) IdleWatchMode(line);
  // A framework may run one hack per monitor and a preview at once.
  InstanceGuard* guard = line.mode == Mode::Framework ? nullptr : Sys().guard;
  if (guard && !guard->Acquire(AppTitle())) {
    // A second instance ends silently, but -i's whole job is the save, and a
    // save that did not happen must not pass for one that did.
    if (line.mode == Mode::WriteConfig) {
      std::fprintf(stderr, "%s: not saved: another instance is running\n", ProductName);
      EndProcess(1);
    }
    EndProcess();
  }

  SetUpDataFolder();
  // The background files of a run that was killed: no run can be using them
  // while we hold the guard, and the desktop copy is a picture of the user's
  // screen that must not outlive its run.
  if (guard) {
    RemoveDesktopCapture();
    RemoveWallpaperCopy();
  }
  DesktopMode = Sys().displays ? Sys().displays->PrimaryMode() : DisplayMode{};
  LoadSettings();
  BuildTextTable();
  RegisterBuiltInImages();

  RunMode(line);

  if (guard) guard->Release();
  EndProcess();
}

}  // namespace fl
