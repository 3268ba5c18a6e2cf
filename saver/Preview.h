#pragma once
#include <cstdint>

namespace fl {

inline constexpr int PreviewWindow = 1;
inline constexpr int PreviewImageBox = 1;

// Shows the preview picture in a child window over the whole of the given
// window (an id from the command line) until it is asked to close, the window
// goes away or the process is told to end; each of these ends the process.
// Returns at once, showing nothing, when parent is not a usable window.
void RunPreview(std::int64_t parent);

}  // namespace fl
