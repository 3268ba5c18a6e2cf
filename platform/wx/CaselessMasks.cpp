/*
 * Rewrites masks letter by letter: each ASCII letter becomes a bracket of both cases and other
 * bytes pass through, so "*.Jpg" gives "*.[jJ][pP][gG]".
 */
#include "platform/wx/CaselessMasks.h"

namespace fl {

std::string CaselessMasks(const std::string& masks) {
  std::string result;
  for (char c : masks) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower >= 'a' && lower <= 'z') {
      result += '[';
      result += lower;
      result += static_cast<char>(lower - 'a' + 'A');
      result += ']';
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace fl
