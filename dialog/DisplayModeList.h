#pragma once
// The entries of the display-mode list: "Desktop Resolution" and then the
// primary display's usable modes as "WxHxD".
#include <string>
#include <vector>

#include "platform/Displays.h"

namespace fl {

// "1024x768x32".
std::string ModeText(const DisplayMode& mode);

// The mode texts for the list after its first entry: modes at least 800
// pixels wide with at least 16 bits per pixel, in the given order, without a
// text equal to the one before it (one mode at several refresh rates).
std::vector<std::string> ModeEntries(const std::vector<DisplayMode>& modes);

// The entry to select for the stored mode among the entries that follow
// "Desktop Resolution": 0 when the stored mode is the desktop mode, the
// number of its own entry otherwise, -1 when it has none.
int ModeSelection(const std::vector<std::string>& entries, const DisplayMode& stored, const DisplayMode& desktop);

// The mode an entry text names: its three "x"-separated parts read as integers.
DisplayMode ParseModeText(const std::string& text);

}  // namespace fl
