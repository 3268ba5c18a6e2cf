#pragma once
// The scene drawn into a window that a screensaver framework owns.
#include <cstdint>
#include <optional>

namespace fl {

struct FrameworkTarget {
  enum class Kind { Root, Window };
  Kind kind = Kind::Root;
  std::int64_t window = 0;  // for Kind::Window; 0 or less names no window
};

// Settings given on the framework's command line; they hold for one run and
// are never saved.
struct SettingOverrides {
  std::optional<int> flakes, flakesize, wind, speed, background;
};

// Each given value, clamped to the range the settings window offers.
void ApplyOverrides(const SettingOverrides& overrides);

// Draws the full scene into the target at its size until the process is told
// to end or the window goes away; a target that is no window ends at once. No
// input is read and no file outlives the run. Ends the process with code 0.
[[noreturn]] void FrameworkMode(const FrameworkTarget& target);

}  // namespace fl
