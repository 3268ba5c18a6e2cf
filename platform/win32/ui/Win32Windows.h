#pragma once
#include <windows.h>

#include <deque>
#include <map>
#include <memory>

#include "platform/Windows.h"
#include "platform/win32/system/GdiHandles.h"

namespace fl {

namespace win32 {
struct Control;
struct Window;
}  // namespace win32

// Dialogs with the common controls (version 6) and preview children inside
// other programs' windows, on one message loop. A dialog is a modeless dialog
// box, so that the system's dialog manager gives it Tab order, Enter for the
// default button and Escape; tab pages are child dialogs of the tab control.
// Plans are laid out at 96 dpi; each window is scaled to the dpi of its
// monitor, and again when that changes.
class Win32Windows : public Windows {
 public:
  Win32Windows();
  ~Win32Windows() override;
  Win32Windows(const Win32Windows&) = delete;
  Win32Windows& operator=(const Win32Windows&) = delete;

  bool Start() override;
  bool OpenWindow(const WindowPlan& plan) override;
  bool WindowExists(int window) override { return windows_.count(window) > 0; }
  void ShowWindow(int window, bool shown) override;
  void FocusWindow(int window) override;
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override;

  bool AddControl(int window, const ControlPlan& plan) override;
  bool ControlExists(int window, int control) override { return Find(window, control) != nullptr; }
  int State(int window, int control) override;
  void SetState(int window, int control, int state) override;
  std::string Text(int window, int control) override;
  void SetText(int window, int control, const std::string& text) override;
  void SelectText(int window, int control) override;
  void AddEntry(int window, int control, const std::string& text, int position = -1) override;
  void ShowControl(int window, int control, bool shown) override;
  void EnableControl(int window, int control, bool enabled) override;
  void SetImage(int window, int control, int image) override;

  // Runs the message loop until an event is queued. Gone when no window is
  // left; Quit once WM_QUIT arrived.
  WindowEvent WaitEvent() override;

  std::optional<std::string> ChooseFile(int window, const FileRequest& request) override;
  void SetBusy(bool busy) override;

  NativeWindow ParentOf(NativeWindow window) override;
  NativeWindow UnnamedOwner() override;
  bool IsWindow(NativeWindow window) override;

  // Destroys every window; the platform calls it before the process ends.
  void Release();

  // Called by the window procedures.
  bool OnMessage(win32::Window& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  win32::Window* FindWindow(int window);
  win32::Control* Find(int window, int control);
  bool OpenDialog(win32::Window& window);
  bool OpenChild(win32::Window& window);
  void DestroyWindow(int window);
  void DestroyControl(win32::Window& window, int control);
  // Scales the window's controls, pictures and font to the dpi.
  void UseDpi(win32::Window& window, int dpi);
  void OnDpiChanged(win32::Window& window, int dpi, const RECT& suggested);
  void Push(EventKind kind, int window, int control = -1);
  // A control's notification, by the handle it came from.
  void OnControl(win32::Window& window, HWND from, UINT code);
  void OnScroll(win32::Window& window, HWND from);
  void Step(win32::Window& window, win32::Control& spin, int direction);
  // Puts every page of the panel over the panel's display area.
  void PlacePages(win32::Control& panel);
  void SelectPage(win32::Window& window, win32::Control& panel, int index, bool focus);
  // Ctrl+Tab, Ctrl+PageDown and their reverses (Ctrl+Shift+Tab, Ctrl+PageUp)
  // anywhere in a dialog turn its first tab panel's pages.
  bool TurnPage(const MSG& message);
  // Children live in other programs' windows, which tell us nothing: their
  // size and their end are looked at whenever the loop wakes.
  void WatchChildren();
  // The window was destroyed without us (a child whose parent went).
  void Lost(win32::Window& window);

  std::map<int, std::unique_ptr<win32::Window>> windows_;
  std::deque<WindowEvent> events_;
  bool started_ = false;
  bool busy_ = false;
  bool quit_ = false;
  // Setters change controls without events: notifications met while it is
  // above 0 are the program's own.
  int quiet_ = 0;
};

}  // namespace fl
