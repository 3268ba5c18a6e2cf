#pragma once
#include "platform/wx/WxWindows.h"

namespace fl::test {

// The toolkit can start only once per process: one private Xvfb and one
// backend serve every test of the program. Nullptr-free: a test fails at
// once when the display cannot start.
WxWindows& TestWindows();
// The private display's name (":N").
const char* TestDisplayName();

}  // namespace fl::test
