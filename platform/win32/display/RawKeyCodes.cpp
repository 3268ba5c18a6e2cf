#include "platform/win32/display/RawKeyCodes.h"

#include "platform/InputDevice.h"

namespace fl {
namespace {

constexpr unsigned kLeftShift = 0x2A;
constexpr unsigned kRightShift = 0x36;
constexpr unsigned kNumLock = 0x45;
constexpr unsigned kLeftCtrl = 0x1D;
constexpr unsigned kAltPrintScreen = 0x54;
constexpr unsigned kFakeVirtualKey = 0xFF;
constexpr unsigned kPauseVirtualKey = 0x13;
constexpr std::uint8_t kPause = 0xC5;
constexpr std::uint8_t kPrintScreen = 0xB7;

}  // namespace

std::optional<std::uint8_t> PcKeyCode(const RawKey& key) {
  const unsigned code = key.makeCode;
  // Windows marks the keyboard's own fake keys with virtual key 0xFF; the
  // extended shifts are fake whatever the virtual key says.
  const bool fakeShift = code == kLeftShift || code == kRightShift;
  if ((key.virtualKey == kFakeVirtualKey && (fakeShift || code == kNumLock)) || (key.e0 && fakeShift)) {
    return std::nullopt;
  }
  // Pause is E1 1D 45, the only key behind the E1 prefix; some drivers send
  // it as a plain 45 that only its virtual key tells from Num Lock.
  if (key.virtualKey == kPauseVirtualKey) return kPause;
  if (key.e1) return code == kLeftCtrl ? kPause : kSpareKeyCode;
  // Num Lock comes with or without E0 depending on the path; it is one key.
  if (code == kNumLock) return static_cast<std::uint8_t>(kNumLock);
  // With Alt held, Print Screen sends 54; the SDL backend reads both as B7.
  if (code == kAltPrintScreen && !key.e0) return kPrintScreen;
  if (code == 0 || code > 0x7F) return kSpareKeyCode;
  const unsigned pc = key.e0 ? (0x80 | code) : code;
  return pc == 0x80 || pc == 0xFF ? kSpareKeyCode : static_cast<std::uint8_t>(pc);
}

}  // namespace fl
