#pragma once
#include "app/CommandLine.h"

namespace fl {

// Runs the mode the command line selected, to its end.
void RunMode(const CommandLine& line);

}  // namespace fl
