#pragma once
// The switches a screensaver framework starts its display hacks with: the
// window to draw into and options that override config.ini for one run.
#include <cstdint>
#include <string>
#include <vector>

#include "saver/FrameworkRun.h"

namespace fl {

struct FrameworkSwitches {
  bool present = false;  // -root, -window-id or the framework's environment
  FrameworkTarget target;
  SettingOverrides overrides;
};

// parameters as for ReadCommandLine; environmentWindow is XSCREENSAVER_WINDOW
// (null when unset), which counts only when the first parameter is none of the
// classic switches. Switches take one or two dashes; a value follows as the
// next parameter or after "=".
FrameworkSwitches ReadFrameworkSwitches(const std::vector<std::string>& parameters, const char* environmentWindow,
                                        bool classicSwitch);

}  // namespace fl
