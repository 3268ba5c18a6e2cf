#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "platform/wx/WxEventQueue.h"
#include "platform/x11/X11NativeWindows.h"

class wxDialog;
class wxWindow;

namespace fl {

class WxControl;

// Dialog windows and their controls with wxWidgets on GTK 3 (X11). Preview
// children are not made here: OpenWindow of a Child answers false.
class WxWindows : public Windows {
 public:
  explicit WxWindows(const char* programName = nullptr);
  ~WxWindows() override;
  WxWindows(const WxWindows&) = delete;
  WxWindows& operator=(const WxWindows&) = delete;

  bool Start() override;
  bool OpenWindow(const WindowPlan& plan) override;
  bool WindowExists(int window) override;
  void ShowWindow(int window, bool shown) override;
  void FocusWindow(int window) override;
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override;

  bool AddControl(int window, const ControlPlan& plan) override;
  bool ControlExists(int window, int control) override;
  int State(int window, int control) override;
  void SetState(int window, int control, int state) override;
  std::string Text(int window, int control) override;
  void SetText(int window, int control, const std::string& text) override;
  void SelectText(int window, int control) override;
  void AddEntry(int window, int control, const std::string& text, int position = -1) override;
  void ShowControl(int window, int control, bool shown) override;
  void EnableControl(int window, int control, bool enabled) override;
  void SetImage(int window, int control, int image) override;

  WindowEvent WaitEvent() override;
  std::optional<std::string> ChooseFile(int window, const FileRequest& request) override;
  void SetBusy(bool busy) override;

  NativeWindow ParentOf(NativeWindow window) override { return x11_.ParentOf(window); }
  // Whichever window happens to be active is not the user's choice of owner.
  NativeWindow UnnamedOwner() override { return 0; }
  bool IsWindow(NativeWindow window) override { return x11_.IsWindow(window); }

  // Destroys every window; the platform calls it before the toolkit ends.
  void Release();

  // For layout tests: each native widget of the control, placed in the
  // window's client coordinates, with the rectangle the control was given
  // (also in client coordinates). The natural width is what it needs to show
  // its whole caption or entry unwrapped.
  struct WidgetFit {
    Rect given;
    Rect allocated;
    int minimumWidth = 0;
    int naturalWidth = 0;
    int minimumHeight = 0;
  };
  std::vector<WidgetFit> Fit(int window, int control);
  // Lets the toolkit lay out and draw for at least the given time.
  void Settle(int milliseconds);
  // True when WaitEvent would answer at once.
  bool HasEvent() const { return events_.Pending(); }

 private:
  struct Window;
  Window* FindWindow(int window);
  wxDialog* FrameOf(int window);
  WxControl* FindControl(int window, int control);
  void DestroyWindow(int window);
  void DestroyControl(Window& window, int control);

  const char* programName_;
  std::map<int, std::unique_ptr<Window>> windows_;
  WxEventQueue events_;
  X11NativeWindows x11_;
  bool busy_ = false;
  // Text size against 96 dpi, which the plans' rectangles are drawn for.
  double scale_ = 1;
};

}  // namespace fl
