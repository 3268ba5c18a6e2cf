#pragma once
// Reading the switch and the window named on the command line.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameworkSwitches.h"

namespace fl {

enum class Mode { Uninstall, Preview, Settings, Screensaver, Nothing, WriteConfig, SettingsWithoutOwner, Framework, IdleWatch };

struct CommandLine {
  std::string commandSwitch;  // first two characters of the normalised parameter
  Mode mode = Mode::SettingsWithoutOwner;
  std::int64_t targetWindow = 0;  // 0 = none; read for the preview and settings switches
  FrameworkSwitches framework;    // read for Mode::Framework
  // Read for Mode::IdleWatch; nothing when the minutes given are no valid idle time.
  std::optional<std::chrono::milliseconds> idleTime;
};

// Blanks trimmed, "/" turned into "-", upper case.
std::string NormaliseParameter(const std::string& parameter);

// Leading blanks and tabs, an optional sign, then decimal digits (or "0x" and hex
// digits, as window ids are often written); no digits read as 0. Saturates.
std::int64_t ReadWindowNumber(const std::string& text);

// parameters[0] is the first parameter after the program's own name;
// environmentWindow is XSCREENSAVER_WINDOW, null when unset. The framework's
// switches (anywhere on the line) win over the classic ones where the system
// has frameworks; elsewhere they are switches like any other. "--idle MINUTES"
// (or "--idle=MINUTES") first selects the idle watcher where the system has
// one (idleWatch); elsewhere it is a switch like any other.
CommandLine ReadCommandLine(const std::vector<std::string>& parameters, const char* environmentWindow = nullptr,
                            bool frameworks = true, bool idleWatch = true);

}  // namespace fl
