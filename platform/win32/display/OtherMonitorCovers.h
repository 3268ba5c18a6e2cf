#pragma once
#include <windows.h>

#include <vector>

namespace fl {

// Black top-most windows over every monitor but the primary while the run
// shows on that one, so that no monitor goes on showing the desktop or passes
// clicks to other programs. They never take the activation from the display.
class OtherMonitorCovers {
 public:
  OtherMonitorCovers() = default;
  ~OtherMonitorCovers();
  OtherMonitorCovers(const OtherMonitorCovers&) = delete;
  OtherMonitorCovers& operator=(const OtherMonitorCovers&) = delete;

  // One cover per other monitor of the virtual screen as it is now (after a
  // mode switch of the primary); covers made before go.
  void Open();
  void Close();
  bool IsOpen() const { return open_; }
  const std::vector<HWND>& Windows() const { return windows_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<HWND> windows_;
  bool open_ = false;
  bool classRegistered_ = false;
};

}  // namespace fl
