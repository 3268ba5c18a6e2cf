#pragma once
#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/InputDevice.h"

namespace fl {

class DisplayWindow;

// Keyboard and mouse through Raw Input on the display window: keys by their PC
// set-1 codes, presses latched until read, relative motion and wheel notches.
class RawInput : public InputDevice {
 public:
  explicit RawInput(DisplayWindow& window) : window_(window) {}

  bool InitMouse() override;
  bool InitKeyboard() override;
  void ReadKeys(KeyStates& down) override;
  MouseMotion ReadMouse() override;

  // The display window came up or goes: the wanted devices report to it.
  void Attach(HWND window);
  void Detach();
  // One WM_INPUT report.
  void Take(HRAWINPUT report);
  // One report, already read (exposed so that the state can be driven without
  // a device).
  void Handle(const RAWINPUT& report);
  // Forgets every key and all motion.
  void Reset();
  // Forgets the motion so far; keys stay as they are.
  void ForgetMotion();

 private:
  bool Register(HWND window, bool mouse, bool keyboard, DWORD flags);
  void OnKey(const RAWKEYBOARD& key);
  void OnMouse(const RAWMOUSE& mouse);

  DisplayWindow& window_;
  HWND attached_ = nullptr;
  bool mouseWanted_ = false;
  bool keyboardWanted_ = false;
  // Held keys by raw code (make code, E0 as bit 8, E1 as bit 9), so that
  // typematic repeats count once; and by PC code, where keys may share one.
  std::array<bool, 0x400> held_{};
  std::array<int, 256> heldCount_{};
  std::array<bool, 256> pressed_{};  // pressed since the last read
  MouseMotion motion_;
  int wheelUnits_ = 0;  // below one notch, kept for the next read
  bool absoluteKnown_ = false;
  long absoluteX_ = 0;
  long absoluteY_ = 0;
  // One report without allocating: keyboard and mouse reports fit.
  alignas(RAWINPUT) std::uint8_t buffer_[sizeof(RAWINPUT)]{};
};

}  // namespace fl
