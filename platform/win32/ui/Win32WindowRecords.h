#pragma once
// What Win32Windows keeps per window and per control.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/Windows.h"
#include "platform/win32/system/GdiHandles.h"
#include "platform/win32/ui/Win32Bitmaps.h"

namespace fl {
class Win32Windows;
}

namespace fl::win32 {

// Dialog item ids: the program's control ids moved clear of IDOK and IDCANCEL,
// which the dialog manager sends for Enter and Escape. Ids that do not fit a
// dialog item get none (-1): such a control works, but is no default button.
inline int ItemId(int control) { return control >= 0 && control < 0xFFFF - 100 ? control + 100 : -1; }

struct Control {
  ControlPlan plan;
  HWND hwnd = nullptr;   // the control; a tab page: its child dialog
  HWND arrows = nullptr; // spin box: the up-down control beside its field
  // Spin box: the value, kept apart from the text. Track bar: the last
  // position reported, so that one move gives one event.
  int value = 0;
  std::vector<int> pages;  // tab panel: its pages, in tab order
  ImageFace face;          // image boxes
  ImageListHandle buttonImages;  // image buttons
};

struct Window {
  Window() = default;
  ~Window() {
    if (parentProcess) CloseHandle(parentProcess);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Win32Windows* backend = nullptr;
  WindowPlan plan;
  HWND hwnd = nullptr;
  HWND tooltips = nullptr;
  // The dpi of the window's monitor; plans are scaled to it, and the font is
  // the dialog font at it.
  int dpi = 96;
  GdiFont font;
  bool ownerDisabled = false;
  bool closing = false;  // being destroyed by us
  // A child's parent belongs to another program; its end is signalled here
  // (the system does not always tell the child that its parent went).
  HANDLE parentProcess = nullptr;
  std::map<int, std::unique_ptr<Control>> controls;
  std::map<HWND, int> byHandle;  // every native part of a control -> its id
};

// Window procedures: dialogs and pages, preview children, image boxes.
INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr const wchar_t* kChildClass = L"FrostlightChild";
inline constexpr const wchar_t* kImageBoxClass = L"FrostlightImageBox";
// Registers the two window classes of ours; false when that fails.
bool RegisterClasses();

// An empty in-memory dialog box: a top-level dialog (parent: its owner) or
// a tab page (parent: the tab control). Its records go to DialogProc.
HWND MakeDialogBox(Window& window, HWND parent, bool page);

// Makes the native parts of the control on `parent` (the window, a page's
// dialog, or for a page the tab control of `panel`), at the window's dpi;
// false when the kind cannot sit there.
bool MakeControl(Window& window, Control& control, HWND parent, Control* panel);
// Places the control again and gives it the window's font, after the
// window's dpi changed. Pages and pictures are the caller's.
void RescaleControl(Window& window, Control& control);

}  // namespace fl::win32
