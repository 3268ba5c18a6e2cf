#pragma once
// The program's entry into its platform: the backend linked into the program
// installs every service into Sys() and gives the command line's parameters
// (without the program's own name) as UTF-8.
#include <string>
#include <vector>

namespace fl {

std::vector<std::string> InstallPlatform(int argc, char** argv);

}  // namespace fl
