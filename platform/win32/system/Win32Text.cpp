/*
 * Converts between UTF-8 and UTF-16 with two calls each way: one measures the result, the other
 * fills a string of exactly that size.
 */
#include "platform/win32/system/Win32Text.h"

#include <windows.h>

#include <climits>

namespace fl {

std::wstring Widen(std::string_view utf8) {
  // Empty input, input longer than an int can count, or a failed measure gives an empty string.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring result(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), wide);
  return result;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty() || utf16.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf16.size());
  const int narrow = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0) return {};
  std::string result(static_cast<std::size_t>(narrow), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), narrow, nullptr, nullptr);
  return result;
}

}  // namespace fl
