#pragma once
// One window service over the two that this build has: dialogs with the
// toolkit, children inside other programs' windows with Xlib. A mode uses
// one kind only, so events come from the service that holds windows.
#include <map>

#include "platform/Windows.h"

namespace fl {

class LinuxWindows : public Windows {
 public:
  LinuxWindows(Windows& dialogs, Windows& children) : dialogs_(dialogs), children_(children) {}

  // Only asks whether there is a display: each service starts with its first
  // window, so that the preview never starts the toolkit and the dialogs
  // never take the children's signal handling.
  bool Start() override;
  bool OpenWindow(const WindowSpec& spec) override;
  bool WindowExists(int window) override { return Holder(window).WindowExists(window); }
  void ShowWindow(int window, bool shown) override { Holder(window).ShowWindow(window, shown); }
  void FocusWindow(int window) override { Holder(window).FocusWindow(window); }
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override { return Holder(window).NativeId(window); }

  bool AddControl(int window, const ControlSpec& spec) override { return Holder(window).AddControl(window, spec); }
  bool ControlExists(int window, int control) override { return Holder(window).ControlExists(window, control); }
  int State(int window, int control) override { return Holder(window).State(window, control); }
  void SetState(int window, int control, int state) override { Holder(window).SetState(window, control, state); }
  std::string Text(int window, int control) override { return Holder(window).Text(window, control); }
  void SetText(int window, int control, const std::string& text) override {
    Holder(window).SetText(window, control, text);
  }
  void AddEntry(int window, int control, const std::string& text, int position = -1) override {
    Holder(window).AddEntry(window, control, text, position);
  }
  void ShowControl(int window, int control, bool shown) override { Holder(window).ShowControl(window, control, shown); }
  void EnableControl(int window, int control, bool enabled) override {
    Holder(window).EnableControl(window, control, enabled);
  }
  void SetImage(int window, int control, int image) override { Holder(window).SetImage(window, control, image); }

  WindowEvent WaitEvent() override;
  std::optional<std::string> ChooseFile(int window, const FileRequest& request) override {
    return Holder(window).ChooseFile(window, request);
  }
  void SetBusy(bool busy) override { dialogs_.SetBusy(busy); }

  // The dialogs' service answers these on a connection of its own, started or not.
  NativeWindow ParentOf(NativeWindow window) override { return dialogs_.ParentOf(window); }
  NativeWindow ActiveWindow() override { return dialogs_.ActiveWindow(); }
  bool IsWindow(NativeWindow window) override { return dialogs_.IsWindow(window); }

 private:
  // The service holding the window; the dialogs' for an unknown id, which
  // then answers as for any id that holds nothing.
  Windows& Holder(int window);

  Windows& dialogs_;
  Windows& children_;
  std::map<int, Windows*> holders_;
};

}  // namespace fl
