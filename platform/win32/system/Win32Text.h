#pragma once
// The one place where the program's UTF-8 text meets Windows' UTF-16.
#include <string>
#include <string_view>

namespace fl {

// Invalid UTF-8 becomes U+FFFD, so that a damaged name never turns into an empty one.
std::wstring Widen(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace fl
