#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace fl {

// The idle time given to --idle: minutes as a plain decimal number ("10",
// "0.5", ".05"), read the same in every locale. Nothing for anything else, or
// for less than a second or more than a day.
std::optional<std::chrono::milliseconds> ReadIdleMinutes(const std::string& text);

}  // namespace fl
