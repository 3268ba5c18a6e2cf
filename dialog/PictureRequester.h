#pragma once
// The open-file requester for one of the three picture paths.
#include <string>

#include "platform/Windows.h"

namespace fl {

// A pattern: " (<masks>)|<masks>", its label part starting with a space.
inline constexpr const char* kBackgroundPattern = " (*.jpg)|*.jpg";
inline constexpr const char* kForegroundPattern = " (*.jpg;*.png;*.bmp)|*.jpg;*.png;*.bmp";
inline constexpr const char* kSnowflakePattern = " (*.png)|*.png";

// The request for a field holding path: the "Open Image" title, one filter
// "Image File" + the pattern, the path's folder and file name to start with.
FileRequest PictureRequest(const std::string& path, const std::string& pattern);

// Asks for a picture starting at the field's text; a chosen file's full path
// replaces the text, a cancelled requester leaves it.
void RequestPicture(int field, const std::string& pattern);

}  // namespace fl
