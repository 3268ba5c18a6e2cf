#pragma once
// The temporaries a file replacement makes beside its file: the file's name,
// "." and six letters or digits.
#include <string>

namespace fl {

inline constexpr std::size_t kTemporarySuffixLength = 6;

inline bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  if (entry.size() != name.size() + 1 + kTemporarySuffixLength || entry.compare(0, name.size(), name) != 0 ||
      entry[name.size()] != '.') {
    return false;
  }
  for (std::size_t i = name.size() + 1; i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace fl
