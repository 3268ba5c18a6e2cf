#pragma once
#include <cstdint>
#include <optional>

namespace fl {

// One key report of Raw Input: the scan code without its break bit, and the
// prefix flags (RI_KEY_E0, RI_KEY_E1).
struct RawKey {
  unsigned makeCode = 0;
  bool e0 = false;
  bool e1 = false;
  unsigned virtualKey = 0;
};

// The PC set-1 code of a key as the SDL backend numbers it: extended keys as
// 0x80 | code (right Ctrl 0x9D, Up 0xC8), Pause 0xC5, Print Screen 0xB7, every
// other key some code from 1 to 254. Nothing for the fake keys the keyboard
// sends around some real ones (the shifts of E0 2A / E0 36, the tail of Pause).
std::optional<std::uint8_t> PcKeyCode(const RawKey& key);

}  // namespace fl
