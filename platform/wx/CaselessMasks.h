#pragma once
#include <string>

namespace fl {

// File masks ("*.jpg;*.png") that match names in any letter case: the
// toolkit's file requester compares them case by case, and camera files are
// often CAMERA.JPG. Each ASCII letter becomes a bracket of both cases.
std::string CaselessMasks(const std::string& masks);

}  // namespace fl
