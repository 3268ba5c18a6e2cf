#pragma once
#include <cstdint>

namespace fl {

// The toolkit's button-face colour as 0xRRGGBB, for windows drawn without the
// toolkit that should look like its dialogs; a light grey when the toolkit
// cannot start. Starts the toolkit.
std::uint32_t ButtonFaceColour(const char* programName);

}  // namespace fl
