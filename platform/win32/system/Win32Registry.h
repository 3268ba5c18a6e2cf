#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace fl {

// A text value (REG_SZ or REG_EXPAND_SZ, unexpanded) in UTF-8; nothing when the
// key or value is missing or not a text.
std::optional<std::string> RegistryText(HKEY root, const wchar_t* key, const wchar_t* name);

}  // namespace fl
