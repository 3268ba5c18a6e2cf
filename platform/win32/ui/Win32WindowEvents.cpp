// The message loop and what our windows' messages mean to the program.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/ui/Win32ControlState.h"
#include "platform/win32/system/Win32Handles.h"
#include "platform/win32/ui/Win32WindowRecords.h"
#include "platform/win32/ui/Win32Windows.h"

namespace fl {

using win32::Control;
using win32::Window;

// The first control, in creation order, that Tab would reach.
HWND FirstTabStop(HWND parent) {
  // Siblings are walked in z-order, from the top child down.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = GetWindowLongPtrW(child, GWL_STYLE);
    // A hidden or disabled child is skipped along with everything inside it.
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    // A container marked WS_EX_CONTROLPARENT is searched inside instead of being taken itself; if
    // it holds no stop, the walk goes on to its siblings.
    if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      if (HWND inner = FirstTabStop(child)) return inner;
    } else if (style & WS_TABSTOP) {
      return child;
    }
  }
  return nullptr;
}

// Events wait here in order until WaitEvent hands them out; ids are the plan ids, not handles.
void Win32Windows::Push(EventKind kind, int window, int control) { events_.push_back({kind, window, control}); }

void Win32Windows::PlacePages(Control& panel) {
  RECT area{};
  GetClientRect(panel.hwnd, &area);
  // With FALSE, TCM_ADJUSTRECT shrinks the tab control's client rectangle to its display area
  // below the tabs, and every page is given exactly that area.
  SendMessageW(panel.hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  Window* owner = nullptr;
  // The owner is whichever window's handle map knows the panel; with none, no page is sized.
  for (auto& [id, w] : windows_) {
    if (w->byHandle.count(panel.hwnd)) owner = w.get();
  }
  if (!owner) return;
  for (int page : panel.pages) {
    if (auto it = owner->controls.find(page); it != owner->controls.end()) {
      SetWindowPos(it->second->hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void Win32Windows::SelectPage(Window& window, Control& panel, int index, bool focus) {
  // An index out of range, including -1 for no selection, changes nothing.
  if (index < 0 || index >= static_cast<int>(panel.pages.size())) return;
  SendMessageW(panel.hwnd, TCM_SETCURSEL, index, 0);
  HWND focused = GetFocus();
  HWND shown = nullptr;
  bool focusHidden = false;
  // The new page shows before the old one hides, so nothing flashes between.
  for (int i = 0; i < static_cast<int>(panel.pages.size()); ++i) {
    auto it = window.controls.find(panel.pages[static_cast<std::size_t>(i)]);
    if (it == window.controls.end()) continue;
    if (i == index) {
      shown = it->second->hwnd;
      ::ShowWindow(shown, SW_SHOW);
    }
  }
  for (int i = 0; i < static_cast<int>(panel.pages.size()); ++i) {
    auto it = window.controls.find(panel.pages[static_cast<std::size_t>(i)]);
    if (it == window.controls.end() || i == index) continue;
    HWND page = it->second->hwnd;
    // The focus is noted before hiding, since a hidden page's control would keep the focus unseen.
    if (focused && IsChild(page, focused)) focusHidden = true;
    ::ShowWindow(page, SW_HIDE);
  }
  // The focus moves only when asked to, or when it sat in a page just hidden, and only if the
  // chosen page was found.
  if (!(focus || focusHidden) || !shown) return;
  HWND first = FirstTabStop(shown);
  HWND target = first ? first : panel.hwnd;
  // In a dialog, WM_NEXTDLGCTL with TRUE takes the handle in wParam and lets the dialog manager
  // keep its default button right; other windows get plain SetFocus.
  if (window.plan.kind == WindowKind::Dialog) {
    SendMessageW(window.hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  } else {
    SetFocus(target);
  }
}

bool Win32Windows::TurnPage(const MSG& message) {
  // GetKeyState is negative while a key is down: Ctrl must be held and Alt must not be.
  if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  int step = 0;
  // Ctrl+Tab and Ctrl+PageDown go forward; Ctrl+Shift+Tab and Ctrl+PageUp go back. Shift with the
  // page keys is left alone.
  if (message.wParam == VK_TAB) step = shift ? -1 : 1;
  if (message.wParam == VK_NEXT && !shift) step = 1;
  if (message.wParam == VK_PRIOR && !shift) step = -1;
  if (step == 0) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (auto& [id, window] : windows_) {
    if (window->hwnd != root) continue;
    for (auto& [controlId, control] : window->controls) {
      const int count = static_cast<int>(control->pages.size());
      // Only the first tab panel with pages, in the controls' iteration order, is turned; the key
      // is swallowed once it is.
      if (control->plan.kind != ControlKind::TabPanel || count == 0) continue;
      const int current = win32::StateOf(*control);
      // Adding count keeps the sum non-negative: with 3 pages, page 2 forward gives (2+1+3)%3 = 0,
      // and page 0 back gives (0-1+3)%3 = 2. No selection (-1) counts as page 0.
      SelectPage(*window, *control, ((current < 0 ? 0 : current) + step + count) % count, true);
      return true;
    }
  }
  return false;
}

void Win32Windows::Step(Window& window, Control& spin, int direction) {
  // Each arrow moves one unit, held within the planned minimum and maximum.
  spin.value = std::clamp(spin.value + direction, spin.plan.minimum, spin.plan.maximum);
  // Setting the text may send EN_CHANGE; the raised quiet_ keeps OnControl from queuing it, so the
  // step is reported once, by the Push below.
  ++quiet_;
  win32::SetTextOf(spin, std::to_string(spin.value));
  --quiet_;
  Push(EventKind::Changed, window.plan.id, spin.plan.id);
}

void Win32Windows::OnControl(Window& window, HWND from, UINT code) {
  auto found = window.byHandle.find(from);
  if (found == window.byHandle.end()) return;
  auto it = window.controls.find(found->second);
  if (it == window.controls.end()) return;
  Control& control = *it->second;
  EventKind kind = EventKind::None;
  switch (control.plan.kind) {
    case ControlKind::TextField:
    case ControlKind::SpinBox:
      // For a spin box, only the edit's own change counts.
      if (code == EN_CHANGE && from == control.hwnd) kind = EventKind::Changed;
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) kind = EventKind::Changed;
      break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      if (code == BN_CLICKED) kind = EventKind::Toggled;
      break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::ImageButton:
      if (code == BN_CLICKED) kind = EventKind::Pressed;
      break;
    default:
      break;
  }
  // While quiet_ is raised, changes the backend makes itself are not reported.
  if (kind != EventKind::None && quiet_ == 0) Push(kind, window.plan.id, control.plan.id);
}

void Win32Windows::OnScroll(Window& window, HWND from) {
  auto found = window.byHandle.find(from);
  if (found == window.byHandle.end()) return;
  auto it = window.controls.find(found->second);
  if (it == window.controls.end() || it->second->plan.kind != ControlKind::TrackBar) return;
  Control& bar = *it->second;
  // Every position the thumb passes, once; the end of a drag is no move.
  const int position = win32::StateOf(bar);
  // bar.value is kept current even while quiet, so the next comparison is made against the real
  // position.
  if (position == bar.value) return;
  bar.value = position;
  if (quiet_ == 0) Push(EventKind::Changed, window.plan.id, bar.plan.id);
}

// A child window is compared against the window it lives in and that window's program. It ends
// when either has gone, and otherwise follows the parent's size.
void Win32Windows::WatchChildren() {
  // Any call that touches another program's window may take in messages sent
  // to us meanwhile, and with them the end of a child: each is looked up anew.
  std::vector<int> children;
  for (const auto& [id, window] : windows_) {
    if (window->plan.kind == WindowKind::Child) children.push_back(id);
  }
  for (int id : children) {
    Window* window = FindWindow(id);
    if (!window) continue;
    HWND hwnd = window->hwnd;
    HWND parent = ToHwnd(window->plan.owner);
    // A parent destroyed at its program's end may take our window along, or
    // leave it to the desktop, without a word to us.
    const bool parentEnded = window->parentProcess && WaitForSingleObject(window->parentProcess, 0) == WAIT_OBJECT_0;
    // The child is treated as gone when its parent's program has ended, when either window no
    // longer exists, or when it has been moved under another parent.
    if (parentEnded || !::IsWindow(hwnd) || !::IsWindow(parent) || GetAncestor(hwnd, GA_PARENT) != parent) {
      // closing keeps WM_NCDESTROY from calling Lost, so the record is ended once, by the line
      // below.
      window->closing = true;
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
      // DestroyWindow dispatches messages that may drop the record, hence the fresh lookup.
      if ((window = FindWindow(id))) Lost(*window);
      continue;
    }
    // A child with a planned client size keeps it; one without follows the parent's client area.
    if (window->plan.clientWidth > 0 && window->plan.clientHeight > 0) continue;
    RECT area{}, own{};
    GetClientRect(parent, &area);
    GetClientRect(hwnd, &own);
    if (area.right != own.right || area.bottom != own.bottom) {
      SetWindowPos(hwnd, nullptr, 0, 0, area.right, area.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

bool Win32Windows::OnMessage(Window& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) {
  // One record can serve several handles, such as pages, so closing, dpi changes and destruction
  // count only for the window's own handle.
  const bool self = hwnd == window.hwnd;
  switch (message) {
    case WM_COMMAND:
      // A nonzero lParam names the sending control; zero means a menu, accelerator or
      // dialog-manager command.
      if (lParam != 0) {
        OnControl(window, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return true;
      }
      // Escape, through the dialog manager: as the close box.
      if (LOWORD(wParam) == IDCANCEL) {
        Push(EventKind::Close, window.plan.id);
        return true;
      }
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      auto found = window.byHandle.find(header->hwndFrom);
      if (found == window.byHandle.end()) return false;
      Control* control = window.controls.count(found->second) ? window.controls[found->second].get() : nullptr;
      if (!control) return false;
      if (header->code == TCN_SELCHANGE && control->plan.kind == ControlKind::TabPanel) {
        SelectPage(window, *control, win32::StateOf(*control), false);
        return true;
      }
      if (header->code == UDN_DELTAPOS && control->plan.kind == ControlKind::SpinBox) {
        const auto* step = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Only the sign of the delta is used: an accelerated jump still moves one unit.
        if (step->iDelta != 0) Step(window, *control, step->iDelta > 0 ? 1 : -1);
        result = 1;  // the arrows keep their own position
        return true;
      }
      return false;
    }
    case WM_HSCROLL:
      if (lParam == 0) return false;
      OnScroll(window, reinterpret_cast<HWND>(lParam));
      return true;
    case WM_CLOSE:
      if (!self) return false;
      // The program decides whether the window goes.
      Push(EventKind::Close, window.plan.id);
      return true;
    case WM_DPICHANGED:
      if (!self) return false;
      // HIWORD of wParam is the new vertical dpi; lParam points at the suggested window rectangle.
      OnDpiChanged(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return true;
    case WM_SETCURSOR:
      // While busy, every part of our windows shows the wait cursor; TRUE keeps the default
      // handling from setting the arrow back.
      if (!busy_) return false;
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      result = TRUE;
      return true;
    case WM_NCDESTROY:
      if (self && !window.closing) Lost(window);  // ends the record
      return false;
    default:
      return false;
  }
}

WindowEvent Win32Windows::WaitEvent() {
  constexpr DWORD kWatchMs = 200;
  for (;;) {
    WatchChildren();
    // Children are checked on every pass, before queued events are handed out.
    if (!events_.empty()) {
      const WindowEvent event = events_.front();
      events_.pop_front();
      return event;
    }
    // A quit is reported only after every queued event has gone out.
    if (quit_) return WindowEvent{EventKind::Quit, -1, -1};
    if (windows_.empty()) return WindowEvent{EventKind::Gone, -1, -1};
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // PeekMessageW handles messages sent by other threads before it says
      // "nothing": another program destroying a parent or owner of ours ends
      // our window in there, and its event is waiting already.
      if (!events_.empty() || windows_.empty()) continue;
      // Windows are looked at now and then, since one we depend on may go
      // without a word to us, and at once when the program of a child's
      // parent ends.
      std::vector<HANDLE> ends;
      for (const auto& [id, window] : windows_) {
        // MsgWaitForMultipleObjectsEx takes at most MAXIMUM_WAIT_OBJECTS - 1 handles; any further
        // parents are seen only at the timeout.
        if (window->parentProcess && ends.size() < MAXIMUM_WAIT_OBJECTS - 1) ends.push_back(window->parentProcess);
      }
      // Wakes on input, on a parent program's end or after 200 ms; MWMO_INPUTAVAILABLE also wakes
      // for input already queued before the call.
      MsgWaitForMultipleObjectsEx(static_cast<DWORD>(ends.size()), ends.data(), kWatchMs, QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
      continue;
    }
    // WM_QUIT is not dispatched: it only sets quit_, and the loop goes on to empty the queue.
    if (message.message == WM_QUIT) {
      quit_ = true;
      continue;
    }
    // Page keys are taken first, before the dialog manager would use Ctrl+Tab to move the focus.
    if (TurnPage(message)) continue;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    bool dialog = false;
    for (const auto& [id, window] : windows_) {
      if (window->hwnd == root && window->plan.kind == WindowKind::Dialog) dialog = true;
    }
    // In dialogs, IsDialogMessageW gives Tab, arrows and Enter their meaning, and turns Escape
    // into IDCANCEL, which OnMessage queues as Close.
    if (dialog && IsDialogMessageW(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace fl
