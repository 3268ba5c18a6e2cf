#pragma once
#include <set>

#include "platform/Windows.h"

namespace fl {

// One Windows made of two: dialogs (with their controls, file requester and
// busy pointer) from one backend, children inside other programs' windows
// from another. A window is served by the backend that made it. One mode
// waits on one kind of window, so WaitEvent waits on the backend that holds
// windows, the dialogs' when both do.
class WindowsByKind : public Windows {
 public:
  WindowsByKind(Windows& dialogs, Windows& children) : dialogs_(dialogs), children_(children) {}

  // The children's backend needs only the display; the dialogs' toolkit
  // starts with the first dialog.
  bool Start() override { return children_.Start() || dialogs_.Start(); }
  bool OpenWindow(const WindowPlan& plan) override;
  bool WindowExists(int window) override { return dialogs_.WindowExists(window) || children_.WindowExists(window); }
  void ShowWindow(int window, bool shown) override { Of(window).ShowWindow(window, shown); }
  void FocusWindow(int window) override { Of(window).FocusWindow(window); }
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override { return Of(window).NativeId(window); }

  bool AddControl(int window, const ControlPlan& plan) override { return Of(window).AddControl(window, plan); }
  bool ControlExists(int window, int control) override { return Of(window).ControlExists(window, control); }
  int State(int window, int control) override { return Of(window).State(window, control); }
  void SetState(int window, int control, int state) override { Of(window).SetState(window, control, state); }
  std::string Text(int window, int control) override { return Of(window).Text(window, control); }
  void SetText(int window, int control, const std::string& text) override {
    Of(window).SetText(window, control, text);
  }
  void SelectText(int window, int control) override { Of(window).SelectText(window, control); }
  void AddEntry(int window, int control, const std::string& text, int position = -1) override {
    Of(window).AddEntry(window, control, text, position);
  }
  void ShowControl(int window, int control, bool shown) override { Of(window).ShowControl(window, control, shown); }
  void EnableControl(int window, int control, bool enabled) override {
    Of(window).EnableControl(window, control, enabled);
  }
  void SetImage(int window, int control, int image) override { Of(window).SetImage(window, control, image); }

  WindowEvent WaitEvent() override;
  std::optional<std::string> ChooseFile(int window, const FileRequest& request) override {
    return dialogs_.ChooseFile(window, request);
  }
  void SetBusy(bool busy) override { dialogs_.SetBusy(busy); }

  NativeWindow ParentOf(NativeWindow window) override { return children_.ParentOf(window); }
  NativeWindow UnnamedOwner() override { return children_.UnnamedOwner(); }
  bool IsWindow(NativeWindow window) override { return children_.IsWindow(window); }

 private:
  // The backend holding the window; the dialogs' when none does (every call
  // on an empty id does nothing there).
  Windows& Of(int window) { return children_.WindowExists(window) ? children_ : dialogs_; }
  static bool AnyLeft(Windows& backend, std::set<int>& ids);

  Windows& dialogs_;
  Windows& children_;
  std::set<int> dialogIds_;
  std::set<int> childIds_;
};

}  // namespace fl
