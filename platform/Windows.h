#pragma once
// Numbered windows and controls of the window toolkit. Windows are addressed by
// the program's own small ids, controls by (window id, control id). Making an
// object under an id in use replaces it; using an id that holds nothing does
// nothing (getters answer 0 or the empty text).
#include <cstdint>
#include <optional>
#include <string>

namespace fl {

// A window of another program (an X window id, a window handle elsewhere); 0 is none.
using NativeWindow = std::uint64_t;

// A window number from the command line: window handles are 32-bit numbers
// (an X id has 29 bits), and a larger number must not reach a system that
// would read only its low half.
inline bool IsWindowNumber(std::int64_t number) { return number > 0 && number <= 0xFFFFFFFFll; }

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class WindowKind {
  // A top-level dialog frame: caption, system menu and close box, no
  // minimise or maximise box, fixed size.
  Dialog,
  // A borderless child filling part of another program's window (the
  // preview); ends with its parent.
  Child,
};

struct WindowPlan {
  int id = 0;
  WindowKind kind = WindowKind::Dialog;
  std::string title;
  // Child: 0 x 0 takes the client size of the window it lives in and follows
  // it when that window is resized (a preview fills another program's area
  // whose size only the system knows).
  int clientWidth = 0;
  int clientHeight = 0;
  // Dialog: centred on the screen when true, else at (x, y). Child: at (x, y)
  // in its parent.
  bool centred = true;
  int x = 0;
  int y = 0;
  bool shown = false;
  // Dialog: the window it stays above and that takes no input while it is
  // open (0: none). Child: the window it lives in (required).
  NativeWindow owner = 0;
};

enum class ControlKind {
  TabPanel,
  TabPage,  // a page of a tab panel: parent is the panel, caption the tab title
  Frame,
  Label,
  TextField,
  ComboBox,
  SpinBox,
  TrackBar,
  CheckBox,
  OptionButton,
  ImageBox,
  ImageButton,
  PushButton,
  DefaultButton,  // a push button drawn as the default, pressed by Enter
};

struct ControlPlan {
  int id = 0;
  ControlKind kind = ControlKind::Label;
  // The control it sits on (a tab page), or 0 for the window's client area.
  // Control id 0 is a valid control; parentIsControl tells the two apart.
  int parent = 0;
  bool parentIsControl = false;
  Rect rect;
  std::string caption;
  // Image boxes and image buttons: the registered image shown (-1: none).
  int image = -1;
  std::string tooltip;
  // Spin boxes and track bars.
  int minimum = 0;
  int maximum = 100;
  bool ticks = false;  // track bars: a tick mark at every value
  // Option buttons: starts a new radio group. Windows dialogs keep the option
  // buttons of one page in one group for the keyboard, and selecting one
  // there clears the others of the page.
  bool groupStart = false;
};

enum class EventKind {
  None,
  Pressed,  // a push or image button
  Changed,  // text edited, selection changed, track bar moved, spin box arrow
  Toggled,  // check box or option button clicked
  Close,    // the close box, or another program asking the window to close
  Gone,     // the window, or the window it lives in, was destroyed
  Quit,     // the process was asked to end (a signal); no window is named
};

struct WindowEvent {
  EventKind kind = EventKind::None;
  int window = -1;
  int control = -1;
};

struct FileRequest {
  std::string title;
  // Shown as the filter's name, e.g. "Image File (*.jpg)".
  std::string filterLabel;
  // ";"-separated masks, e.g. "*.jpg;*.png".
  std::string masks;
  std::string startFolder;
  std::string proposedName;
};

class Windows {
 public:
  virtual ~Windows() = default;

  // Readies the toolkit; false when there is no display to show windows on.
  virtual bool Start() = 0;

  // False when the window cannot be made (no display, a child whose parent
  // is not a window); then nothing is left under the id.
  virtual bool OpenWindow(const WindowPlan& plan) = 0;
  virtual bool WindowExists(int window) = 0;
  virtual void ShowWindow(int window, bool shown) = 0;
  // Gives the window the keyboard focus, and with it the first focusable
  // control of its tab panel's shown page (pictures are never focusable),
  // else its first focusable control.
  virtual void FocusWindow(int window) = 0;
  virtual void CloseWindow(int window) = 0;
  // The window's own system id (what other programs know it by), 0 when none.
  virtual NativeWindow NativeId(int window) = 0;

  // False when the window or the parent control is missing.
  virtual bool AddControl(int window, const ControlPlan& plan) = 0;
  virtual bool ControlExists(int window, int control) = 0;

  // State by kind: check box 1/0, option button 1/0, combo box the selected
  // index (-1 none), spin box the value, track bar the position.
  virtual int State(int window, int control) = 0;
  // Clamped to the control's range; sends no event.
  virtual void SetState(int window, int control, int state) = 0;
  // Text fields and spin boxes: their text; combo boxes: the selected entry's
  // text; others: the caption.
  virtual std::string Text(int window, int control) = 0;
  // Sends no event. For a combo box, selects the entry with exactly this text
  // (none when there is no such entry).
  virtual void SetText(int window, int control, const std::string& text) = 0;
  // Text fields and spin boxes: selects their whole text, so that the next
  // key typed replaces it.
  virtual void SelectText(int window, int control) = 0;
  // Combo boxes: inserts an entry at position, or appends it (position -1).
  virtual void AddEntry(int window, int control, const std::string& text, int position = -1) = 0;
  virtual void ShowControl(int window, int control, bool shown) = 0;
  virtual void EnableControl(int window, int control, bool enabled) = 0;
  // Image boxes and image buttons: shows the image registered under the id
  // (as it is now; set it again after the image changed).
  virtual void SetImage(int window, int control, int image) = 0;

  // Blocks until the next event of any window. Returns Gone when no window
  // is left to wait for.
  virtual WindowEvent WaitEvent() = 0;

  // The native open-file requester, modal over the window; the chosen file's
  // full path, nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(int window, const FileRequest& request) = 0;
  // A busy pointer over the program's windows while true.
  virtual void SetBusy(bool busy) = 0;

  // Other programs' windows, for the owner of the settings window.
  virtual NativeWindow ParentOf(NativeWindow window) = 0;
  // The owner of a settings window that names no window: the active window
  // where the system starts the settings from the window that wants them;
  // 0 where a window the user did not hand over is no owner.
  virtual NativeWindow UnnamedOwner() = 0;
  virtual bool IsWindow(NativeWindow window) = 0;
};

}  // namespace fl
