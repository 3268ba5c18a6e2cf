/*
 * Reads minutes in plain decimal using integer arithmetic only, so no locale affects it, and turns
 * them into milliseconds rounded to the nearest, from one second to one day.
 */
#include "app/IdleMinutes.h"

#include <cstdint>

namespace fl {
namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr std::int64_t kShortest = 1'000;
constexpr std::int64_t kLongest = 24 * 60 * kMillisecondsPerMinute;
// Digits after the point beyond a thousandth of a millisecond change nothing.
constexpr int kFractionDigits = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::chrono::milliseconds> ReadIdleMinutes(const std::string& text) {
  std::size_t i = 0;
  std::int64_t whole = 0;
  bool digits = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) {
    whole = whole * 10 + (text[i] - '0');
    // Stopping once whole exceeds kLongest keeps the later multiplication far from overflow; such
    // a value would fail the range check anyway.
    if (whole > kLongest) return std::nullopt;
  }
  // Tenths of a microminute: the fraction's first kFractionDigits digits.
  std::int64_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int taken = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) {
      if (taken < kFractionDigits) {
        fraction = fraction * 10 + (text[i] - '0');
        ++taken;
      }
    }
    for (; taken < kFractionDigits; ++taken) fraction *= 10;
  }
  if (!digits || i != text.size()) return std::nullopt;
  std::int64_t scale = 1;
  for (int n = 0; n < kFractionDigits; ++n) scale *= 10;
  // For "0.5", fraction is 5,000,000 and scale is 10,000,000, so (5,000,000 × 60,000 + 5,000,000)
  // / 10,000,000 gives 30,000 ms.
  const std::int64_t milliseconds = whole * kMillisecondsPerMinute + (fraction * kMillisecondsPerMinute + scale / 2) / scale;
  if (milliseconds < kShortest || milliseconds > kLongest) return std::nullopt;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace fl
