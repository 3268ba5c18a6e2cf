#pragma once
#include "app/CommandLine.h"

namespace fl {

// --idle: one idle watcher per session, under a guard of its own (the runs it
// starts take the screensaver's). Ends the process.
[[noreturn]] void IdleWatchMode(const CommandLine& line);

}  // namespace fl
