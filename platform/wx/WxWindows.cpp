/*
 * Keeps dialogs in windows_ by the caller's id, each with its frame and its controls by control
 * id. Every public call finds its window or control by id, and does nothing or answers 0, false or
 * empty for an unknown id. OpenWindow needs Start to succeed, then scales the plan by the text
 * scale and makes the frame. AddControl scales each rectangle the same way and builds the control
 * on the frame or on a parent control. Close requests and control events go into events_ tagged
 * with their ids, and WaitEvent returns them.
 */
#include "platform/wx/WxWindows.h"

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

#include "platform/wx/GtkWidgets.h"
#include "platform/wx/WxControl.h"
#include "platform/wx/WxDialogFrame.h"
#include "platform/wx/WxMessageBoxes.h"

namespace fl {

// One open dialog: its plan with the client size already scaled, its frame, and every control by
// id, including those placed on other controls.
struct WxWindows::Window {
  WindowPlan plan;
  wxDialog* frame = nullptr;
  std::map<int, std::unique_ptr<WxControl>> controls;
};

WxWindows::WxWindows(const char* programName) : programName_(programName) {}

WxWindows::~WxWindows() = default;

bool WxWindows::Start() {
  if (!StartToolkit(programName_)) return false;
  gtk::InstallDialogStyle();
  return true;
}

WxWindows::Window* WxWindows::FindWindow(int window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

wxDialog* WxWindows::FrameOf(int window) {
  Window* w = FindWindow(window);
  return w ? w->frame : nullptr;
}

WxControl* WxWindows::FindControl(int window, int control) {
  Window* w = FindWindow(window);
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : it->second.get();
}

namespace {

// Scaled at the corners, so that controls that meet at 96 dpi still meet.
int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

// Each edge is rounded on its own and the size is the difference. At scale 1.25, x 10 width 15
// becomes x 13 width 18 (the right edge 31.25 rounds to 31), and a neighbour starting at x 25 also
// starts at 31.
Rect Scaled(const Rect& rect, double scale) {
  const int x = Scaled(rect.x, scale);
  const int y = Scaled(rect.y, scale);
  return {x, y, Scaled(rect.x + rect.width, scale) - x, Scaled(rect.y + rect.height, scale) - y};
}

}  // namespace

bool WxWindows::OpenWindow(const WindowPlan& given) {
  // Opening an id that is already open replaces that window; if the new plan is then refused, the
  // old window stays gone.
  DestroyWindow(given.id);
  if (given.kind != WindowKind::Dialog || given.clientWidth <= 0 || given.clientHeight <= 0 || !Start()) return false;
  // The rectangles are for text at 96 dpi; larger text gets a larger window.
  scale_ = gtk::TextScale();
  WindowPlan plan = given;
  plan.clientWidth = Scaled(given.clientWidth, scale_);
  plan.clientHeight = Scaled(given.clientHeight, scale_);
  const int id = plan.id;
  // The frame's close request is reported as a Close event for this id.
  wxDialog* frame = MakeDialogFrame(plan, x11_, [this, id] { events_.Push(EventKind::Close, id); });
  if (!frame) return false;
  auto window = std::make_unique<Window>();
  window->plan = plan;
  window->frame = frame;
  windows_[id] = std::move(window);
  if (plan.shown) frame->Show();
  return true;
}

bool WxWindows::WindowExists(int window) { return FindWindow(window) != nullptr; }

void WxWindows::ShowWindow(int window, bool shown) {
  if (Window* w = FindWindow(window)) w->frame->Show(shown);
}

namespace {

// The first widget under `parent`, in creation order and depth first, that
// takes the focus; with `pageOnly`, looked for on a tab panel's shown page.
wxWindow* FirstFocusable(wxWindow* parent, bool pageOnly) {
  // Only a tab panel's shown page is searched. With pageOnly, ordinary controls outside a tab
  // panel are passed over, but their children are still searched for one.
  for (wxWindowList::compatibility_iterator node = parent->GetChildren().GetFirst(); node; node = node->GetNext()) {
    wxWindow* child = node->GetData();
    if (!child->IsShown() || !child->IsEnabled()) continue;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
      if (wxWindow* page = book->GetCurrentPage()) {
        if (wxWindow* inside = FirstFocusable(page, false)) return inside;
      }
      continue;
    }
    if (!pageOnly && child->CanAcceptFocus()) return child;
    if (wxWindow* inside = FirstFocusable(child, pageOnly)) return inside;
  }
  return nullptr;
}

}  // namespace

void WxWindows::FocusWindow(int window) {
  Window* w = FindWindow(window);
  if (!w) return;
  w->frame->Raise();
  // The settings are on the pages: the focus starts at the first one there.
  wxWindow* first = FirstFocusable(w->frame, true);
  // When no page has a focusable control, the first one anywhere is taken; failing that, the frame
  // itself gets the focus.
  if (!first) first = FirstFocusable(w->frame, false);
  if (first) {
    first->SetFocus();
  } else {
    w->frame->SetFocus();
  }
}

void WxWindows::CloseWindow(int window) {
  Window* w = FindWindow(window);
  if (!w) return;
  // Copied out because the record is destroyed with the window.
  const NativeWindow owner = w->plan.owner;
  DestroyWindow(window);
  // The owner was kept from input while we were open: give it the focus back.
  if (owner != 0) x11_.Activate(owner);
}

void WxWindows::DestroyWindow(int window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  // The record leaves windows_ before anything is torn down, so every lookup already treats the id
  // as unknown during the destruction.
  std::unique_ptr<Window> w = std::move(it->second);
  windows_.erase(it);
  // The frame takes its controls with it.
  for (auto& [id, control] : w->controls) control->Release();
  w->frame->Hide();
  w->frame->Destroy();
}

NativeWindow WxWindows::NativeId(int window) {
  Window* w = FindWindow(window);
  return w ? gtk::RealizedXid(static_cast<GtkWidget*>(w->frame->GetHandle())) : 0;
}

// Recursive. Children are collected first and destroyed before the erase, because erasing inside
// the loop over controls would break its iteration. A control naming itself as parent is skipped
// so the recursion ends.
void WxWindows::DestroyControl(Window& window, int control) {
  auto it = window.controls.find(control);
  if (it == window.controls.end()) return;
  // Controls placed on this one go first, then the control itself.
  std::vector<int> children;
  for (const auto& [id, child] : window.controls) {
    if (id != control && child->Plan().parentIsControl && child->Plan().parent == control) children.push_back(id);
  }
  for (int child : children) DestroyControl(window, child);
  window.controls.erase(control);
}

bool WxWindows::AddControl(int window, const ControlPlan& given) {
  Window* w = FindWindow(window);
  if (!w) return false;
  ControlPlan plan = given;
  // Scaled like the window's client size; an existing control with this id is then replaced,
  // together with its child controls.
  plan.rect = Scaled(given.rect, scale_);
  DestroyControl(*w, plan.id);
  WxControl* panel = nullptr;
  if (plan.parentIsControl) {
    panel = FindControl(window, plan.parent);
    // A missing parent control refuses the plan, and by then any old control with this id is
    // already gone.
    if (!panel) return false;
  }
  const int id = plan.id;
  EventSink sink = [this, window, id](EventKind kind) { events_.Push(kind, window, id); };
  std::unique_ptr<WxControl> control = MakeControl(w->frame, panel, plan, std::move(sink));
  if (!control) return false;
  w->controls[id] = std::move(control);
  return true;
}

bool WxWindows::ControlExists(int window, int control) { return FindControl(window, control) != nullptr; }

int WxWindows::State(int window, int control) {
  WxControl* c = FindControl(window, control);
  return c ? c->State() : 0;
}

void WxWindows::SetState(int window, int control, int state) {
  if (WxControl* c = FindControl(window, control)) c->SetState(state);
}

std::string WxWindows::Text(int window, int control) {
  WxControl* c = FindControl(window, control);
  return c ? c->Text() : std::string();
}

void WxWindows::SetText(int window, int control, const std::string& text) {
  if (WxControl* c = FindControl(window, control)) c->SetText(text);
}

void WxWindows::SelectText(int window, int control) {
  if (WxControl* c = FindControl(window, control)) c->SelectText();
}

void WxWindows::AddEntry(int window, int control, const std::string& text, int position) {
  if (WxControl* c = FindControl(window, control)) c->AddEntry(text, position);
}

void WxWindows::ShowControl(int window, int control, bool shown) {
  if (WxControl* c = FindControl(window, control)) c->Show(shown);
}

void WxWindows::EnableControl(int window, int control, bool enabled) {
  if (WxControl* c = FindControl(window, control)) c->Enable(enabled);
}

void WxWindows::SetImage(int window, int control, int image) {
  if (WxControl* c = FindControl(window, control)) c->SetImage(image);
}

WindowEvent WxWindows::WaitEvent() {
  return events_.Wait([this] { return !windows_.empty(); });
}

void WxWindows::SetBusy(bool busy) {
  // Repeating the current state does nothing, so each begin of the busy cursor is matched by
  // exactly one end.
  if (busy == busy_ || !Start()) return;
  busy_ = busy;
  if (busy) {
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
  // Show it now: the caller is about to block the event loop.
  gtk::SyncDisplay();
}

void WxWindows::Release() {
  std::vector<int> ids;
  // Ids are copied first because DestroyWindow erases from windows_, which would break a loop over
  // it.
  for (const auto& [id, window] : windows_) ids.push_back(id);
  for (int id : ids) DestroyWindow(id);
  if (busy_) wxEndBusyCursor();
  busy_ = false;
  events_.Clear();
  x11_.Close();
}

void WxWindows::Settle(int milliseconds) { events_.Flush(milliseconds); }

std::vector<WxWindows::WidgetFit> WxWindows::Fit(int window, int control) {
  std::vector<WidgetFit> fits;
  Window* w = FindWindow(window);
  WxControl* c = FindControl(window, control);
  // Empty when the window or control is unknown; also empty below when the area cannot be
  // measured.
  if (!w || !c) return fits;
  // The client area the rectangle is given in: the window's, or the page's.
  wxWindow* area = w->frame;
  if (c->Plan().parentIsControl) {
    WxControl* page = FindControl(window, c->Plan().parent);
    // For a control placed on a control: the parent's client area if it has one, else its widget;
    // an unknown parent leaves the frame.
    area = page && page->ClientArea() ? page->ClientArea() : page ? page->Widget() : area;
  }
  GtkWidget* client = w->frame->m_wxwindow;
  // A wxWidgets GTK window keeps its client area in m_wxwindow when it has one; otherwise the
  // outer widget is measured.
  const std::optional<gtk::WidgetBox> origin = gtk::Measure(area->m_wxwindow ? area->m_wxwindow : area->m_widget, client);
  if (!origin) return fits;
  const Rect& rect = c->Plan().rect;
  // The given rectangle moved into client coordinates: a page at (8, 30) and a control at (10, 5)
  // give (18, 35).
  const Rect given{origin->x + rect.x, origin->y + rect.y, rect.width, rect.height};
  for (wxWindow* part : c->NativeWidgets()) {
    // Widgets that cannot be measured are left out, so there may be fewer fits than widgets.
    if (const std::optional<gtk::WidgetBox> box = gtk::Measure(part->m_widget, client)) {
      fits.push_back({given, Rect{box->x, box->y, box->width, box->height}, box->minimumWidth, box->naturalWidth,
                      box->minimumHeight});
    }
  }
  return fits;
}

}  // namespace fl
