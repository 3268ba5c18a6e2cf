#include "platform/linux/SessionKind.h"

#include <cstdlib>
#include <cstring>

namespace fl {
namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The switches and the variable frameworks hand their hacks, in the spellings
// they use.
bool StartedByFramework(int argc, char** argv) {
  if (Named("XSCREENSAVER_WINDOW")) return true;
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

bool ChooseWaylandSession(int argc, char** argv) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool wayland = driver && *driver ? std::strcmp(driver, "wayland") == 0
                                         : Named("WAYLAND_DISPLAY") && !(Named("DISPLAY") && StartedByFramework(argc, argv));
  if (!wayland && Named("WAYLAND_DISPLAY") && Named("DISPLAY")) setenv("GDK_BACKEND", "x11", 0);
  return wayland;
}

}  // namespace fl
