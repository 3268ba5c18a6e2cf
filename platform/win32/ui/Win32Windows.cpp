/*
 * Keeps each open window in windows_ under the program's id, and each window's controls under
 * their ids; the public calls look records up by id and do nothing, or return 0 or empty, when an
 * id is unknown. OpenWindow first destroys any window with the same id, then makes either a
 * modeless dialog, sized and placed at its monitor's dpi, or a child inside another window's
 * client area. UseDpi rebuilds the font and re-places every control, page and picture, and
 * OnDpiChanged also refits a dialog's frame. Setters raise quiet_ around their changes, so the
 * notifications those changes cause are not reported as events.
 */
#include "platform/win32/ui/Win32Windows.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/ResourceIds.h"
#include "platform/win32/ui/Win32ControlState.h"
#include "platform/win32/ui/Win32Dpi.h"
#include "platform/win32/system/Win32Handles.h"
#include "platform/win32/system/Win32Text.h"
#include "platform/win32/ui/Win32WindowRecords.h"

namespace fl {

using win32::Control;
using win32::Window;

namespace {

// The work area of the monitor the window's owner is on; the primary
// monitor's for a window without owner.
RECT OwnersWorkArea(HWND hwnd) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HWND owner = GetWindow(hwnd, GW_OWNER);
  // Without an owner, the point (0,0) lies on the primary monitor, so either way a window without
  // a usable owner ends up on the primary monitor.
  HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
  // If the monitor info cannot be read, the whole primary screen is used, with no task bar taken
  // off.
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Gives the window a frame around this client size. A frame that is not what
// AdjustWindowRectEx said (a menu bar that wraps, a system's own theme, a
// frame drawn at another dpi) gets the difference on the second pass.
void FitClient(HWND hwnd, int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  // AdjustWindowRectEx grows the client rectangle by the frame that the current style and extended
  // style imply; FALSE means no menu bar is counted.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // At most two sizes are set. Pass one sets the computed frame and adds any shortfall; pass two
  // sets the corrected frame. Example: a 400x300 client is asked for, but it measures 400x280, so
  // the height grows by 20 and is set again.
  for (int pass = 0; pass < 2; ++pass) {
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int dw = clientWidth - client.right;
    const int dh = clientHeight - client.bottom;
    if (dw == 0 && dh == 0) break;
    width += dw;
    height += dh;
  }
}

// The program's icon in the caption, the task bar and Alt+Tab, at the sizes
// the system draws them; the system keeps shared icons for the process.
void ShowProgramIcon(HWND hwnd) {
  const struct {
    WPARAM which;
    int width, height;
  } sizes[] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
  for (const auto& size : sizes) {
    // A failed load leaves that icon size as the window class gives it; LR_SHARED icons are not
    // freed here.
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(FL_PROGRAM_ICON), IMAGE_ICON,
                             GetSystemMetrics(size.width), GetSystemMetrics(size.height), LR_SHARED);
    if (icon) SendMessageW(hwnd, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
  }
}

// The window's size at its dpi, and where it goes.
void PlaceDialog(HWND hwnd, const WindowPlan& plan, int dpi) {
  // Plan sizes are at 96 dpi and are scaled to this dpi before the frame is fitted around them.
  FitClient(hwnd, win32::Scaled(plan.clientWidth, dpi), win32::Scaled(plan.clientHeight, dpi));
  RECT outer{};
  // Centring needs the outer size, which is read after FitClient has set it.
  GetWindowRect(hwnd, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // When the window is not centred, the plan's x and y are used as screen pixels, without scaling.
  int x = plan.x;
  int y = plan.y;
  if (plan.centred) {
    const RECT work = OwnersWorkArea(hwnd);
    // Example: for a work area from 0 to 1920 and a window 400 wide, x = 0 + (1920 - 400) / 2 =
    // 760.
    x = work.left + (work.right - work.left - width) / 2;
    y = work.top + (work.bottom - work.top - height) / 2;
  }
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND FirstTabStop(HWND parent);

Win32Windows::Win32Windows() = default;

Win32Windows::~Win32Windows() { Release(); }

// A success is remembered, so later calls return true at once; a failure leaves started_ false, so
// the next call tries again.
bool Win32Windows::Start() {
  if (started_) return true;
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  // These are the common control classes that the dialogs' controls are made from.
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES;
  if (!InitCommonControlsEx(&controls) || !win32::RegisterClasses()) return false;
  started_ = true;
  return true;
}

Window* Win32Windows::FindWindow(int window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

Control* Win32Windows::Find(int window, int control) {
  Window* w = FindWindow(window);
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : it->second.get();
}

// The replaced window is gone even when making the new one fails, which leaves the id without a
// window.
bool Win32Windows::OpenWindow(const WindowPlan& plan) {
  DestroyWindow(plan.id);
  if (!Start()) return false;
  auto window = std::make_unique<Window>();
  window->backend = this;
  window->plan = plan;
  const bool made = plan.kind == WindowKind::Dialog ? OpenDialog(*window) : OpenChild(*window);
  if (!made) return false;
  // The record is stored only once its native window exists. Its address stays the same through
  // the move because it lives in a unique_ptr, and the native window was given that address.
  windows_[plan.id] = std::move(window);
  return true;
}

bool Win32Windows::OpenDialog(Window& window) {
  const WindowPlan& plan = window.plan;
  // A dialog needs a size of its own; only a child may leave its size to its parent.
  if (plan.clientWidth <= 0 || plan.clientHeight <= 0) return false;
  // The owner is used only while its handle still names a window; otherwise the dialog has no
  // owner and is not modal over anything.
  HWND owner = plan.owner != 0 && ::IsWindow(ToHwnd(plan.owner)) ? ToHwnd(plan.owner) : nullptr;
  window.hwnd = win32::MakeDialogBox(window, owner, false);
  if (!window.hwnd) return false;
  SetWindowTextW(window.hwnd, Widen(plan.title).c_str());
  ShowProgramIcon(window.hwnd);
  // This takes the dpi of the monitor where the window was created; placing it may move it to
  // another monitor, which the next step checks.
  UseDpi(window, win32::WindowDpi(window.hwnd));
  PlaceDialog(window.hwnd, plan, window.dpi);
  // Placed on a monitor of another dpi: sized for that one.
  if (const int dpi = win32::WindowDpi(window.hwnd); dpi != window.dpi) {
    UseDpi(window, dpi);
    PlaceDialog(window.hwnd, plan, window.dpi);
  }
  // Modal over the owner: it takes no input until we close.
  if (owner) {
    EnableWindow(owner, FALSE);
    // This is recorded so that only an owner disabled here is enabled again by DestroyWindow or
    // Lost.
    window.ownerDisabled = true;
  }
  if (plan.shown) ::ShowWindow(window.hwnd, SW_SHOW);
  return true;
}

bool Win32Windows::OpenChild(Window& window) {
  const WindowPlan& plan = window.plan;
  HWND parent = ToHwnd(plan.owner);
  // A child needs a live parent that is not the desktop.
  if (plan.owner == 0 || !::IsWindow(parent) || parent == GetDesktopWindow()) return false;
  RECT area{};
  GetClientRect(parent, &area);
  // A zero or negative size means the child takes the parent's whole client size; its position
  // still comes from the plan.
  const bool follows = plan.clientWidth <= 0 || plan.clientHeight <= 0;
  window.hwnd = CreateWindowExW(0, win32::kChildClass, Widen(plan.title).c_str(),
                                WS_CHILD | (plan.shown ? WS_VISIBLE : 0), 0, 0, follows ? area.right : 0,
                                follows ? area.bottom : 0, parent, nullptr, GetModuleHandleW(nullptr), &window);
  if (!window.hwnd) return false;
  UseDpi(window, win32::WindowDpi(window.hwnd));
  const RECT place = win32::ScaledRect({plan.x, plan.y, plan.clientWidth, plan.clientHeight}, window.dpi);
  SetWindowPos(window.hwnd, nullptr, place.left, place.top, follows ? area.right : place.right - place.left,
               follows ? area.bottom : place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  DWORD process = 0;
  GetWindowThreadProcessId(parent, &process);
  // Only a parent in another process is watched. A failed OpenProcess leaves parentProcess null,
  // and the Window destructor closes a handle that was opened.
  if (process != 0 && process != GetCurrentProcessId()) {
    window.parentProcess = OpenProcess(SYNCHRONIZE, FALSE, process);
  }
  return true;
}

void Win32Windows::ShowWindow(int window, bool shown) {
  if (Window* w = FindWindow(window)) ::ShowWindow(w->hwnd, shown ? SW_SHOW : SW_HIDE);
}

void Win32Windows::FocusWindow(int window) {
  Window* w = FindWindow(window);
  if (!w) return;
  SetForegroundWindow(w->hwnd);
  // With tab pages, the first control of the page shown: a control outside
  // the panel would take Enter from the default button.
  HWND area = w->hwnd;
  // Map order is by id, so among the tab panels with a valid selected page, the one with the
  // lowest id decides.
  for (const auto& [id, control] : w->controls) {
    if (control->plan.kind != ControlKind::TabPanel) continue;
    const int page = win32::StateOf(*control);
    // A panel with no selection, or with a selection past its pages, is passed over.
    if (page < 0 || page >= static_cast<int>(control->pages.size())) continue;
    if (auto it = w->controls.find(control->pages[static_cast<std::size_t>(page)]); it != w->controls.end()) {
      area = it->second->hwnd;
      break;
    }
  }
  HWND first = FirstTabStop(area);
  // If the shown page has no tab stop, the search falls back to the whole window.
  if (!first && area != w->hwnd) first = FirstTabStop(w->hwnd);
  if (w->plan.kind == WindowKind::Dialog && first) {
    // For a dialog, WM_NEXTDLGCTL with TRUE moves focus to that handle through the dialog manager,
    // which also updates the default button.
    SendMessageW(w->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  } else {
    // A child, or a dialog with no tab stop, gets plain focus; the window itself takes it when no
    // control does.
    SetFocus(first ? first : w->hwnd);
  }
}

void Win32Windows::UseDpi(Window& window, int dpi) {
  // The old font stays until every control has the new one.
  GdiFont old = std::move(window.font);
  window.dpi = dpi;
  window.font = win32::MessageFont(dpi);
  SendMessageW(window.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(window.font.get()), FALSE);
  // OpenDialog and OpenChild call this before any control exists, so only the window's own font is
  // set then.
  if (window.controls.empty()) return;
  // Every control is re-placed first; the pages are placed after that, because they are fitted
  // over their panel's new display area.
  for (auto& [id, control] : window.controls) win32::RescaleControl(window, *control);
  for (auto& [id, control] : window.controls) {
    if (control->plan.kind == ControlKind::TabPanel) PlacePages(*control);
    if (control->plan.kind == ControlKind::ImageButton || control->plan.kind == ControlKind::ImageBox) {
      // Pictures are rebuilt through SetImage, which makes them at window.dpi.
      SetImage(window.plan.id, id, control->plan.image);
    }
  }
  InvalidateRect(window.hwnd, nullptr, TRUE);
}

void Win32Windows::OnDpiChanged(Window& window, int dpi, const RECT& suggested) {
  UseDpi(window, dpi);
  // This applies the rectangle that the system suggests for the new dpi.
  SetWindowPos(window.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The system's suggestion keeps the proportions; the plan wants the size.
  if (window.plan.kind == WindowKind::Dialog) {
    FitClient(window.hwnd, win32::Scaled(window.plan.clientWidth, dpi), win32::Scaled(window.plan.clientHeight, dpi));
  }
}

void Win32Windows::CloseWindow(int window) {
  Window* w = FindWindow(window);
  if (!w) return;
  // The owner is read before DestroyWindow, because that erases the record.
  HWND owner = w->ownerDisabled ? ToHwnd(w->plan.owner) : nullptr;
  DestroyWindow(window);
  // The owner was kept from input while we were open: give it the focus back.
  if (owner && ::IsWindow(owner)) {
    SetForegroundWindow(owner);
    // SetFocus works only for windows of the calling thread's message queue, so an owner in
    // another thread only gets the foreground.
    if (GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId()) SetFocus(owner);
  }
}

void Win32Windows::DestroyWindow(int window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  Window& w = *it->second;
  // This is set before any native window goes, because destruction sends messages to the window
  // procedures synchronously.
  w.closing = true;
  // Enabled before we go, so that the system activates the owner, not
  // some other program.
  if (w.ownerDisabled) EnableWindow(ToHwnd(w.plan.owner), TRUE);
  if (w.tooltips) ::DestroyWindow(w.tooltips);
  ::DestroyWindow(w.hwnd);
  // The controls' pictures go after the windows that showed them.
  windows_.erase(it);
}

void Win32Windows::Lost(Window& window) {
  // The id is copied first, because erasing the record destroys `window`.
  const int id = window.plan.id;
  if (window.ownerDisabled) EnableWindow(ToHwnd(window.plan.owner), TRUE);
  // There is no native window left to destroy; only the record goes, and the program is told with
  // a Gone event.
  windows_.erase(id);
  Push(EventKind::Gone, id);
}

NativeWindow Win32Windows::NativeId(int window) {
  Window* w = FindWindow(window);
  return w ? ToNative(w->hwnd) : 0;
}

bool Win32Windows::AddControl(int window, const ControlPlan& plan) {
  Window* w = FindWindow(window);
  if (!w) return false;
  // Any control with the same id goes first, together with the controls placed on it.
  DestroyControl(*w, plan.id);
  HWND parent = w->hwnd;
  Control* panel = nullptr;
  // The nesting rules are: a page sits on a control; any other control placed on a control must
  // sit on a page; and a page may not sit directly on the window. Whether the page's control is a
  // tab panel is left to MakeControl.
  if (plan.parentIsControl) {
    panel = Find(window, plan.parent);
    // Controls sit on pages; pages on tab panels.
    if (!panel) return false;
    if (plan.kind != ControlKind::TabPage) {
      if (panel->plan.kind != ControlKind::TabPage) return false;
      parent = panel->hwnd;
    }
  } else if (plan.kind == ControlKind::TabPage) {
    return false;
  }
  auto control = std::make_unique<Control>();
  control->plan = plan;
  // Notifications caused while the control is being made are the program's own, not events.
  ++quiet_;
  const bool made = win32::MakeControl(*w, *control, parent, panel);
  --quiet_;
  // On failure, whatever native parts were made are destroyed, and their handle entries are
  // dropped.
  if (!made) {
    if (control->arrows) ::DestroyWindow(control->arrows);
    if (control->hwnd) ::DestroyWindow(control->hwnd);
    std::erase_if(w->byHandle, [&](const auto& entry) { return entry.second == plan.id; });
    return false;
  }
  // The control is stored first, so a new page is among the window's controls when its panel
  // places and selects pages.
  w->controls[plan.id] = std::move(control);
  if (plan.kind == ControlKind::TabPage) {
    PlacePages(*panel);
    const int selected = StateOf(*panel);
    // A panel with no selection yet selects its first page. For example, the first page added to
    // an empty panel gets index 0.
    SelectPage(*w, *panel, selected < 0 ? 0 : selected, false);
  }
  // The image is set after the control is stored, because SetImage finds it by id.
  if (plan.kind == ControlKind::ImageBox || plan.kind == ControlKind::ImageButton) SetImage(window, plan.id, plan.image);
  return true;
}

void Win32Windows::DestroyControl(Window& window, int control) {
  auto it = window.controls.find(control);
  if (it == window.controls.end()) return;
  // Controls placed on this one go first, then the control itself.
  std::vector<int> children;
  for (const auto& [id, child] : window.controls) {
    if (id != control && child->plan.parentIsControl && child->plan.parent == control) children.push_back(id);
  }
  // Removal is depth first: a panel's pages, and their controls before them, go before the panel.
  for (int child : children) DestroyControl(window, child);
  it = window.controls.find(control);
  if (it == window.controls.end()) return;
  Control& c = *it->second;
  if (c.plan.kind == ControlKind::TabPage) {
    if (auto panel = window.controls.find(c.plan.parent); panel != window.controls.end()) {
      std::vector<int>& pages = panel->second->pages;
      const auto at = std::find(pages.begin(), pages.end(), control);
      if (at != pages.end()) {
        // The tab's index is the page's position in pages, since tabs and pages are kept in the
        // same order.
        SendMessageW(panel->second->hwnd, TCM_DELETEITEM, at - pages.begin(), 0);
        pages.erase(at);
        const int selected = StateOf(*panel->second);
        // After a page is removed, the panel selects again whatever it reports, or the first page
        // when it reports none.
        SelectPage(window, *panel->second, selected < 0 ? 0 : selected, false);
      }
    }
  }
  // An image button's tooltip tool is removed while the button's handle is still valid.
  if (window.tooltips && c.plan.kind == ControlKind::ImageButton) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = GetParent(c.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(c.hwnd);
    SendMessageW(window.tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  if (c.arrows) ::DestroyWindow(c.arrows);
  ::DestroyWindow(c.hwnd);
  // Every handle entry of the control goes, including the spin box's arrows.
  std::erase_if(window.byHandle, [control](const auto& entry) { return entry.second == control; });
  window.controls.erase(it);
}

int Win32Windows::State(int window, int control) {
  Control* c = Find(window, control);
  return c ? win32::StateOf(*c) : 0;
}

void Win32Windows::SetState(int window, int control, int state) {
  Control* c = Find(window, control);
  if (!c) return;
  ++quiet_;
  if (c->plan.kind == ControlKind::TabPanel) {
    // A tab panel's state goes through SelectPage, so the page windows follow it, without taking
    // focus.
    SelectPage(*FindWindow(window), *c, state, false);
  } else {
    win32::SetStateOf(*c, state);
  }
  --quiet_;
}

std::string Win32Windows::Text(int window, int control) {
  Control* c = Find(window, control);
  return c ? win32::TextOf(*c) : std::string();
}

void Win32Windows::SetText(int window, int control, const std::string& text) {
  Control* c = Find(window, control);
  if (!c) return;
  ++quiet_;
  win32::SetTextOf(*c, text);
  // A page's title is also put on its tab, which is found by the page's position in the panel's
  // pages.
  if (c->plan.kind == ControlKind::TabPage) {
    Control* panel = Find(window, c->plan.parent);
    // The default iterator is used only when there is no panel, and the && test below never
    // compares it.
    const auto at = panel ? std::find(panel->pages.begin(), panel->pages.end(), control) : std::vector<int>::iterator();
    if (panel && at != panel->pages.end()) {
      std::wstring title = Widen(text);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      // title outlives the synchronous SendMessageW, so the pointer stays valid while the tab
      // copies it.
      item.pszText = title.data();
      SendMessageW(panel->hwnd, TCM_SETITEMW, at - panel->pages.begin(), reinterpret_cast<LPARAM>(&item));
    }
  }
  --quiet_;
}

void Win32Windows::SelectText(int window, int control) {
  Control* c = Find(window, control);
  if (c && (c->plan.kind == ControlKind::TextField || c->plan.kind == ControlKind::SpinBox)) {
    // EM_SETSEL from 0 to -1 selects all the text; for a spin box, hwnd is its field and arrows
    // are kept apart.
    SendMessageW(c->hwnd, EM_SETSEL, 0, -1);
  }
}

void Win32Windows::AddEntry(int window, int control, const std::string& text, int position) {
  if (Control* c = Find(window, control)) win32::AddEntryTo(*c, text, position);
}

void Win32Windows::ShowControl(int window, int control, bool shown) {
  Control* c = Find(window, control);
  // A page shows when its tab is selected.
  if (!c || c->plan.kind == ControlKind::TabPage) return;
  ::ShowWindow(c->hwnd, shown ? SW_SHOW : SW_HIDE);
  // A spin box's arrows are shown and hidden with its field.
  if (c->arrows) ::ShowWindow(c->arrows, shown ? SW_SHOW : SW_HIDE);
}

void Win32Windows::EnableControl(int window, int control, bool enabled) {
  Control* c = Find(window, control);
  if (!c) return;
  EnableWindow(c->hwnd, enabled);
  if (c->arrows) EnableWindow(c->arrows, enabled);
}

void Win32Windows::SetImage(int window, int control, int image) {
  Control* c = Find(window, control);
  if (!c) return;
  // The image is kept in the plan, so UseDpi can rebuild it at a new dpi.
  c->plan.image = image;
  Window& w = *FindWindow(window);
  if (c->plan.kind == ControlKind::ImageButton) {
    // The button's pictures are made for the button face colour and the window's dpi.
    ImageListHandle next = ButtonImages(image, GetSysColor(COLOR_BTNFACE), w.dpi);
    // Zero margins and centre alignment put the pictures in the middle of the button.
    BUTTON_IMAGELIST list{next.get(), {0, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_CENTER};
    SendMessageW(c->hwnd, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    // The button lets go of the old pictures before they are deleted.
    c->buttonImages = std::move(next);
  } else if (c->plan.kind == ControlKind::ImageBox) {
    c->face = FaceOf(image);
    // A box without a size of its own takes the picture's.
    if (c->plan.rect.width <= 0 || c->plan.rect.height <= 0) {
      SetWindowPos(c->hwnd, nullptr, 0, 0, win32::Scaled(c->face.width, w.dpi), win32::Scaled(c->face.height, w.dpi),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(c->hwnd, nullptr, TRUE);
  }
}

void Win32Windows::SetBusy(bool busy) {
  // busy_ is remembered so that Release can restore the arrow cursor.
  busy_ = busy;
  // Shown now: the caller is about to block the message loop.
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

NativeWindow Win32Windows::ParentOf(NativeWindow window) {
  HWND hwnd = ToHwnd(window);
  // A zero or dead handle gives 0 rather than asking the system.
  if (window == 0 || !::IsWindow(hwnd)) return 0;
  return ToNative(GetParent(hwnd));
}

// The control panel starts /c without a window from its own, which is in front.
NativeWindow Win32Windows::UnnamedOwner() { return ToNative(GetForegroundWindow()); }

bool Win32Windows::IsWindow(NativeWindow window) { return window != 0 && ::IsWindow(ToHwnd(window)); }

void Win32Windows::Release() {
  while (!windows_.empty()) CloseWindow(windows_.begin()->first);
  // Events still queued are dropped, since no window is left to answer for them.
  events_.clear();
  if (busy_) SetBusy(false);
}

}  // namespace fl
