/*
 * Reads a settings field's text and trims the spaces at both ends.
 */
#include "dialog/SettingsWindow.h"

namespace fl::settings_window {

std::string TrimmedText(int control) {
  std::string text = Text(control);
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-space text trims to the empty text.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace fl::settings_window
