/*
 * Reads the desktop wallpaper's path from the system and its style from the current user's desktop
 * settings in the registry, both returned as UTF-8 text and both empty when nothing can be read.
 */
#include "platform/win32/RegistryWallpaper.h"

#include <windows.h>

#include <optional>

#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Text.h"

namespace fl {
namespace {

std::optional<std::string> DesktopText(const wchar_t* name) {
  return RegistryText(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name);
}

}  // namespace

std::string RegistryWallpaper::Path() {
  wchar_t path[MAX_PATH + 1] = {};
  if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return {};
  // Terminating the last slot bounds the read of Narrow even if the system filled every character.
  path[MAX_PATH] = L'\0';
  return Narrow(path);
}

std::string RegistryWallpaper::StyleText() {
  // Without WallpaperStyle, a TileWallpaper of "1" maps to style "0"; any other tile value, or
  // none, gives empty text.
  if (std::optional<std::string> style = DesktopText(L"WallpaperStyle")) return *style;
  const std::optional<std::string> tile = DesktopText(L"TileWallpaper");
  return tile && *tile == "1" ? "0" : std::string();
}

}  // namespace fl
