/*
 * Reads one registry text value with two queries: the first asks only for its size in bytes, the
 * second reads into a buffer one character longer; trailing zeros are then trimmed and the UTF-16
 * narrowed to UTF-8.
 */
#include "platform/win32/system/Win32Registry.h"

#include <string_view>
#include <vector>

#include "platform/win32/system/Win32Text.h"

namespace fl {

std::optional<std::string> RegistryText(HKEY root, const wchar_t* key, const wchar_t* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  LSTATUS status = RegQueryValueExW(opened, name, nullptr, &type, nullptr, &bytes);
  // One more character for a terminating zero the registry may not hold.
  std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
  if (status == ERROR_SUCCESS) {
    // The buffer is offered without its spare character, so that one always stays a zero.
    bytes = static_cast<DWORD>((value.size() - 1) * sizeof(wchar_t));
    status = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes);
  }
  RegCloseKey(opened);
  // A failure of either query, or any type but the two text ones, gives nothing.
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  std::wstring_view text(value.data(), bytes / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.remove_suffix(1);
  return Narrow(text);
}

}  // namespace fl
