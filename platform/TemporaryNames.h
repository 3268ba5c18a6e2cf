#pragma once
// The temporaries a file replacement makes beside its file: a dot, the file's
// name, a marker and six letters or digits (".config.ini.frostlight-save-Ab12cD").
// A leftover of a killed save is removed at the next one, so the name must be
// one no user gives a file of their own, such as config.ini.backup or
// config.ini.old123.
#include <string>

namespace fl {

inline constexpr std::size_t kTemporarySuffixLength = 6;

// Everything of a temporary's name but its random suffix.
inline std::string TemporaryPrefixOf(const std::string& name) { return "." + name + ".frostlight-save-"; }

inline bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string prefix = TemporaryPrefixOf(name);
  if (entry.size() != prefix.size() + kTemporarySuffixLength || entry.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace fl
