/*
 * Reports the primary display's current mode and every mode it lists through EnumDisplaySettingsW,
 * each as width, height and bits per pixel.
 */
#include "platform/win32/Win32Displays.h"

#include <windows.h>

namespace fl {
namespace {

DisplayMode FromDevMode(const DEVMODEW& mode) {
  const int bits = static_cast<int>(mode.dmBitsPerPel);
  // 24-bit desktops are 4 bytes a pixel too.
  return {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight), bits == 24 ? 32 : bits};
}

}  // namespace

DisplayMode Win32Displays::PrimaryMode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // On failure the result is a default-built DisplayMode.
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return {};
  return FromDevMode(mode);
}

std::vector<DisplayMode> Win32Displays::PrimaryModes() {
  std::vector<DisplayMode> modes;
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // Enumeration stops at the first index the system refuses; the same DEVMODE is reused with
  // dmSize set once.
  for (DWORD index = 0; EnumDisplaySettingsW(nullptr, index, &mode); ++index) modes.push_back(FromDevMode(mode));
  return modes;
}

}  // namespace fl
