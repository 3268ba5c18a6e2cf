#include "platform/win32/RegistryWallpaper.h"

#include <windows.h>

#include <optional>

#include "platform/win32/Win32Text.h"

namespace fl {
namespace {

// A text value under HKEY_CURRENT_USER\Control Panel\Desktop; nothing when the
// key or value is missing, not a text, or longer than 255 characters.
std::optional<std::string> DesktopText(const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  wchar_t value[256] = {};
  DWORD type = 0;
  DWORD bytes = sizeof value - sizeof value[0];  // room for a terminating zero the registry may not hold
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  std::wstring_view text(value, bytes / sizeof value[0]);
  while (!text.empty() && text.back() == L'\0') text.remove_suffix(1);
  return Narrow(text);
}

}  // namespace

std::string RegistryWallpaper::Path() {
  wchar_t path[MAX_PATH + 1] = {};
  if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return {};
  path[MAX_PATH] = L'\0';
  return Narrow(path);
}

std::string RegistryWallpaper::StyleText() {
  if (std::optional<std::string> style = DesktopText(L"WallpaperStyle")) return *style;
  const std::optional<std::string> tile = DesktopText(L"TileWallpaper");
  return tile && *tile == "1" ? "0" : std::string();
}

}  // namespace fl
