#pragma once
#include <string>

namespace fl {

// Where SDL's display 0, the first output, lies in the desktop's layout, as
// "X,Y WxH"; empty without a display.
std::string FirstOutputRegion();

}  // namespace fl
