#include "platform/linux/SessionKind.h"

#include <cstdlib>
#include <cstring>

namespace fl {
namespace {

// The preview (-p ID, /p:ID, -l ...) draws into an X window of a control panel.
bool PreviewOfXWindow(int argc, char** argv) {
  if (argc < 2 || (argv[1][0] != '-' && argv[1][0] != '/')) return false;
  const char letter = argv[1][1];
  return letter == 'p' || letter == 'P' || letter == 'l' || letter == 'L';
}

// The switches and the variable frameworks hand their hacks, in the spellings
// they use.
bool StartedByFramework(int argc, char** argv) {
  if (VariableSet("XSCREENSAVER_WINDOW")) return true;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    while (*argument == '-') ++argument;
    if (argument != argv[i] && (std::strcmp(argument, "root") == 0 || std::strcmp(argument, "window-id") == 0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool VariableSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool ChooseWaylandSession(int argc, char** argv) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool intoXWindow = StartedByFramework(argc, argv) || PreviewOfXWindow(argc, argv);
  bool wayland = VariableSet("WAYLAND_DISPLAY") && !(VariableSet("DISPLAY") && intoXWindow);
  if (driver && *driver) wayland = std::strcmp(driver, "wayland") == 0;
  if (!wayland && VariableSet("WAYLAND_DISPLAY") && VariableSet("DISPLAY")) setenv("GDK_BACKEND", "x11", 0);
  return wayland;
}

}  // namespace fl
