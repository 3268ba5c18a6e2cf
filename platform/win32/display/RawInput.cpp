#include "platform/win32/display/RawInput.h"

#include <optional>

#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/display/RawKeyCodes.h"

namespace fl {
namespace {

// HID usage page and usages of the generic desktop: mouse and keyboard.
constexpr USHORT kDesktopPage = 0x01;
constexpr USHORT kMouseUsage = 0x02;
constexpr USHORT kKeyboardUsage = 0x06;
constexpr int kAbsoluteRange = 65535;

}  // namespace

bool RawInput::InitMouse() {
  mouseWanted_ = true;
  if (attached_) return Register(attached_, true, false, RIDEV_INPUTSINK);
  return GetSystemMetrics(SM_MOUSEPRESENT) != 0;
}

bool RawInput::InitKeyboard() {
  keyboardWanted_ = true;
  if (attached_) return Register(attached_, false, true, RIDEV_INPUTSINK);
  return true;
}

bool RawInput::Register(HWND window, bool mouse, bool keyboard, DWORD flags) {
  RAWINPUTDEVICE devices[2]{};
  UINT count = 0;
  if (mouse) devices[count++] = {kDesktopPage, kMouseUsage, flags, window};
  if (keyboard) devices[count++] = {kDesktopPage, kKeyboardUsage, flags, window};
  return count == 0 || RegisterRawInputDevices(devices, count, sizeof(RAWINPUTDEVICE)) != FALSE;
}

void RawInput::Attach(HWND window) {
  Reset();
  attached_ = window;
  // Input sink: the run ends on the user's input even when another window
  // took the focus from the display.
  Register(window, mouseWanted_, keyboardWanted_, RIDEV_INPUTSINK);
}

void RawInput::Detach() {
  if (!attached_) return;
  Register(nullptr, mouseWanted_, keyboardWanted_, RIDEV_REMOVE);
  attached_ = nullptr;
  Reset();
}

void RawInput::Take(HRAWINPUT report) {
  UINT size = sizeof(buffer_);
  const UINT read = GetRawInputData(report, RID_INPUT, buffer_, &size, sizeof(RAWINPUTHEADER));
  if (read == static_cast<UINT>(-1) || read < sizeof(RAWINPUTHEADER)) return;
  Handle(*reinterpret_cast<const RAWINPUT*>(buffer_));
}

void RawInput::Handle(const RAWINPUT& report) {
  if (report.header.dwType == RIM_TYPEKEYBOARD) OnKey(report.data.keyboard);
  if (report.header.dwType == RIM_TYPEMOUSE) OnMouse(report.data.mouse);
}

void RawInput::OnKey(const RAWKEYBOARD& key) {
  RawKey raw{key.MakeCode, (key.Flags & RI_KEY_E0) != 0, (key.Flags & RI_KEY_E1) != 0, key.VKey};
  // Some keyboards report no scan code; the virtual key still names the key.
  if (raw.makeCode == 0 && !raw.e1 && raw.virtualKey != 0) {
    const UINT mapped = MapVirtualKeyW(raw.virtualKey, MAPVK_VK_TO_VSC_EX);
    raw.makeCode = mapped & 0xFF;
    raw.e0 = (mapped & 0xFF00) == 0xE000;
  }
  const std::optional<std::uint8_t> code = PcKeyCode(raw);
  if (!code) return;
  const std::size_t index = (raw.makeCode & 0xFF) | (raw.e0 ? 0x100u : 0u) | (raw.e1 ? 0x200u : 0u);
  const bool down = (key.Flags & RI_KEY_BREAK) == 0;
  if (held_[index] == down) return;  // repeats, and releases of keys held before
  held_[index] = down;
  if (down) {
    ++heldCount_[*code];
    pressed_[*code] = true;
  } else {
    --heldCount_[*code];
  }
}

void RawInput::OnMouse(const RAWMOUSE& mouse) {
  if (mouse.usFlags & MOUSE_MOVE_ABSOLUTE) {
    // Tablets and remote sessions report where the pointer is, in 0..65535
    // over the screen; the motion is the step from the last report.
    const bool virtualDesktop = (mouse.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
    const long width = GetSystemMetrics(virtualDesktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
    const long height = GetSystemMetrics(virtualDesktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
    const long x = mouse.lLastX * width / kAbsoluteRange;
    const long y = mouse.lLastY * height / kAbsoluteRange;
    if (absoluteKnown_) {
      motion_.dx += static_cast<int>(x - absoluteX_);
      motion_.dy += static_cast<int>(y - absoluteY_);
    }
    absoluteKnown_ = true;
    absoluteX_ = x;
    absoluteY_ = y;
  } else {
    motion_.dx += mouse.lLastX;
    motion_.dy += mouse.lLastY;
  }
  // Away from the user is positive.
  if (mouse.usButtonFlags & RI_MOUSE_WHEEL) wheelUnits_ += static_cast<SHORT>(mouse.usButtonData);
}

void RawInput::ReadKeys(KeyStates& down) {
  window_.Pump();
  for (std::size_t code = 0; code < down.size(); ++code) down[code] = heldCount_[code] > 0 || pressed_[code];
  pressed_.fill(false);
}

MouseMotion RawInput::ReadMouse() {
  window_.Pump();
  MouseMotion taken = motion_;
  // Fine wheels report parts of a notch; they add up across reads.
  taken.wheel = wheelUnits_ / WHEEL_DELTA;
  wheelUnits_ -= taken.wheel * WHEEL_DELTA;
  motion_ = {};
  return taken;
}

void RawInput::Reset() {
  held_.fill(false);
  heldCount_.fill(0);
  pressed_.fill(false);
  ForgetMotion();
}

void RawInput::ForgetMotion() {
  motion_ = {};
  wheelUnits_ = 0;
  absoluteKnown_ = false;
}

}  // namespace fl
