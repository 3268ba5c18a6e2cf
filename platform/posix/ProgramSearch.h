#pragma once
#include <string>
#include <vector>

namespace fl {

// The first executable file called name in the folders of PATH, then in the
// given folders; empty when there is none.
std::string FindProgram(const std::string& name, const std::vector<std::string>& moreFolders);

}  // namespace fl
