/*
 * Reports the primary display's current mode and each mode its driver lists, each reduced by
 * ModeOf to width, height and bits per pixel.
 */
#include "platform/win32/system/Win32Displays.h"

#include <windows.h>

namespace fl {
namespace {

DisplayMode ModeOf(const DEVMODEW& mode) {
  return {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight), static_cast<int>(mode.dmBitsPerPel)};
}

}  // namespace

DisplayMode Win32Displays::PrimaryMode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  // A failed query gives a default DisplayMode rather than the zeroed fields.
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return {};
  return ModeOf(mode);
}

std::vector<DisplayMode> Win32Displays::PrimaryModes() {
  std::vector<DisplayMode> modes;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  // Enumeration stops at the first index the system refuses; one DEVMODEW is reused, its dmSize
  // set once.
  for (DWORD index = 0; EnumDisplaySettingsW(nullptr, index, &mode); ++index) modes.push_back(ModeOf(mode));
  return modes;
}

}  // namespace fl
