#include "platform/win32/system/RegistryWallpaper.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "platform/win32/system/Win32Registry.h"
#include "platform/win32/system/Win32Text.h"

namespace fl {
namespace {

std::optional<std::string> DesktopText(const wchar_t* name) {
  return RegistryText(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name);
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The system's own copy of the wallpaper it shows, kept when the file chosen
// moves away (and the picture of the moment in a slideshow).
std::wstring TranscodedWallpaper() {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) return {};
  return std::wstring(appData) + L"\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";
}

}  // namespace

std::string RegistryWallpaper::Path() {
  wchar_t path[MAX_PATH + 1] = {};
  if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return {};
  path[MAX_PATH] = L'\0';
  const std::wstring chosen = path;
  // No picture chosen: the desktop shows its colour, whatever copy is left.
  if (chosen.empty() || chosen == L"(None)" || IsFile(chosen)) return Narrow(chosen);
  const std::wstring copy = TranscodedWallpaper();
  return Narrow(!copy.empty() && IsFile(copy) ? copy : chosen);
}

std::optional<std::uint32_t> RegistryWallpaper::DesktopColour() {
  const COLORREF colour = GetSysColor(COLOR_DESKTOP);
  return 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

std::string RegistryWallpaper::StyleText() {
  if (std::optional<std::string> style = DesktopText(L"WallpaperStyle")) return *style;
  const std::optional<std::string> tile = DesktopText(L"TileWallpaper");
  return tile && *tile == "1" ? "0" : std::string();
}

}  // namespace fl
