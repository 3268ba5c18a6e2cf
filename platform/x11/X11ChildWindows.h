#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Windows.h"
#include "platform/posix/PosixEndSignals.h"
#include "platform/x11/X11NativeWindows.h"
#include "platform/x11/XImageFromPicture.h"

struct _XDisplay;
struct _XGC;
union _XEvent;

namespace fl {

class X11ErrorLog;

// Child windows inside other programs' windows (the preview), drawn with Xlib,
// with image boxes as their only controls. Other window kinds are not made
// here. Every request that touches a foreign window is checked against the
// error log, so that a window that is not there (or goes away meanwhile) only
// fails the call.
class X11ChildWindows : public Windows {
 public:
  // The 0xRRGGBB colour behind the pictures; asked for once, when the first
  // window opens, because finding it out may start a toolkit.
  using ColourSource = std::function<std::uint32_t()>;
  explicit X11ChildWindows(ColourSource background);
  ~X11ChildWindows() override;
  X11ChildWindows(const X11ChildWindows&) = delete;
  X11ChildWindows& operator=(const X11ChildWindows&) = delete;

  bool Start() override;
  bool OpenWindow(const WindowPlan& plan) override;
  bool WindowExists(int window) override { return children_.count(window) > 0; }
  void ShowWindow(int window, bool shown) override;
  void FocusWindow(int) override {}
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override;

  bool AddControl(int window, const ControlPlan& plan) override;
  bool ControlExists(int window, int control) override { return FindControl(window, control) != nullptr; }
  int State(int, int) override { return 0; }
  void SetState(int, int, int) override {}
  std::string Text(int, int) override { return std::string(); }
  void SetText(int, int, const std::string&) override {}
  void SelectText(int, int) override {}
  void AddEntry(int, int, const std::string&, int) override {}
  void ShowControl(int window, int control, bool shown) override;
  void EnableControl(int, int, bool) override {}
  void SetImage(int window, int control, int image) override;

  // Close: WM_DELETE_WINDOW sent to a child. Gone: a child or its parent was
  // destroyed, or the connection to the server broke. Quit: SIGTERM, SIGINT
  // or SIGHUP.
  WindowEvent WaitEvent() override;

  std::optional<std::string> ChooseFile(int, const FileRequest&) override { return std::nullopt; }
  void SetBusy(bool) override {}

  // Other programs' windows are answered in one place for every backend.
  NativeWindow ParentOf(NativeWindow window) override { return native_.ParentOf(window); }
  NativeWindow UnnamedOwner() override { return 0; }
  bool IsWindow(NativeWindow window) override { return native_.IsWindow(window); }

 private:
  struct ImageBox {
    ControlPlan plan;
    bool shown = true;
    // The image as the window's pixels, made again when the registry's image changes.
    XImagePtr pixels;
    std::uint64_t generation = 0;
  };
  struct Child {
    unsigned long window = 0;
    unsigned long parent = 0;
    bool followsParent = false;
    void* visual = nullptr;
    int depth = 0;
    _XGC* gc = nullptr;
    int width = 0;
    int height = 0;
    std::map<int, ImageBox> controls;
  };

  ImageBox* FindControl(int window, int control);
  // A foreign window that may hold a child: not the root, not input-only.
  bool UsableParent(unsigned long parent, int& width, int& height, void*& visual, int& depth);
  void Forget(std::map<int, Child>::iterator child);
  void Repaint(Child& child);
  void Draw(Child& child);
  std::optional<WindowEvent> Translate(const _XEvent& event);

  ColourSource backgroundSource_;
  std::optional<std::uint32_t> background_;
  _XDisplay* display_ = nullptr;
  bool broken_ = false;  // the server went away
  std::unique_ptr<X11ErrorLog> errors_;
  X11NativeWindows native_;
  PosixEndSignals signals_;
  bool catching_ = false;
  unsigned long wmProtocols_ = 0;
  unsigned long wmDeleteWindow_ = 0;
  std::map<int, Child> children_;
};

}  // namespace fl
