#pragma once
#include <cstdint>

struct _XDisplay;

namespace fl {

// Questions about other programs' X windows, and the hints that tie one of our
// windows to such an owner. Ids come from the command line and from other
// programs, so any value may arrive: an id that names no window (0, the root's
// parent, a destroyed window, a value beyond an X id's 29 bits) gives 0 or
// false, never an X error that ends the process. The connection is our own,
// opened on first use.
class X11NativeWindows {
 public:
  X11NativeWindows() = default;
  ~X11NativeWindows();
  X11NativeWindows(const X11NativeWindows&) = delete;
  X11NativeWindows& operator=(const X11NativeWindows&) = delete;

  // The window's parent; 0 for a top-level window (whose parent is the root),
  // for the root itself and for anything that is not a window.
  std::uint64_t ParentOf(std::uint64_t window);
  bool IsWindow(std::uint64_t window);

  // Marks `window` as transient for `owner` (WM_TRANSIENT_FOR); false when
  // either is not a window. Set it before the window is mapped.
  bool SetTransientFor(std::uint64_t window, std::uint64_t owner);
  // Asks the window manager to activate the window, and gives it the input
  // focus directly when it is viewable (also without a window manager).
  void Activate(std::uint64_t window);

  void Close();

 private:
  _XDisplay* Connect();
  _XDisplay* display_ = nullptr;
  bool failed_ = false;
};

}  // namespace fl
