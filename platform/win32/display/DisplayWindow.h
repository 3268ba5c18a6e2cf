#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/display/OtherMonitorCovers.h"

namespace fl {

class RawInput;

// The full-screen window Direct3D draws into, the covers of the other monitors,
// and the thread's message pump. Its raw input goes to the input device; the
// pointer is kept off while it is up; what ends the run is in
// RunWindowMessages.
class DisplayWindow {
 public:
  DisplayWindow() = default;
  ~DisplayWindow();
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  // The input device that hears the window's raw input; set once.
  void SetInput(RawInput* input) { input_ = input; }

  // A top-most popup window of width x height at the primary display's origin;
  // null when it cannot be made.
  HWND Create(int width, int height, const std::string& title);
  void Destroy();
  HWND Handle() const { return window_; }

  // Dispatches every pending message of the thread.
  void Pump();
  // After the display is up: covers the other monitors. The mode switch may
  // have put the pointer at the centre of the screen, which some systems
  // (Wine) report as motion of the device; that is no motion of the user's
  // and is dropped.
  void Settle();
  const OtherMonitorCovers& Covers() const { return covers_; }
  void SetPointerShown(bool shown);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  RawInput* input_ = nullptr;
  HWND window_ = nullptr;
  OtherMonitorCovers covers_;
  bool classRegistered_ = false;
  bool pointerShown_ = true;
};

}  // namespace fl
