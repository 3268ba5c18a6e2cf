#pragma once
#include <string>

namespace fl {

// The text of the About page: the product, its version and its home page.
std::string AboutText();

}  // namespace fl
