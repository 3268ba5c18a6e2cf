// The native controls of each kind, made at the plan's rectangle.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32WindowRecords.h"

namespace fl::win32 {
namespace {

// Extra height for the combo box window so its dropped list has room; the closed height is set
// afterwards through the field height.
constexpr int kListHeight = 200;  // a combo box's dropped list
// The widest the spin arrows get; half the field's width when that is smaller, so a 20-wide field
// gets 10.
constexpr int kArrowsWidth = 16;

// A negative ItemId becomes 0xFFFF, the same child id given to windows made without an item id.
HMENU ItemHandle(int control) {
  const int item = ItemId(control);
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(item < 0 ? 0xFFFF : item));
}

// Builds one control's native windows from its plan, sets the dialog font on them, and records
// every handle in the window's byHandle map under the plan's id, so a message from any of them
// leads back to the control.
class Maker {
 public:
  Maker(Window& window, Control& control, HWND parent, HFONT font)
      : window_(window), control_(control), plan_(control.plan), parent_(parent), font_(font) {}

  // A negative height takes the plan's height, negative plan sizes are clamped to 0, and item
  // false gives the id 0xFFFF instead of the item id.
  HWND Make(const wchar_t* cls, DWORD style, DWORD exStyle = 0, const std::wstring& text = {}, int height = -1,
            bool item = true) {
    const Rect& r = plan_.rect;
    // Each control is a group of its own, except option buttons that join
    // the group before them.
    const bool joins = plan_.kind == ControlKind::OptionButton && !plan_.groupStart;
    HWND hwnd = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | (joins ? 0 : WS_GROUP) | style,
                                r.x, r.y, std::max(r.width, 0), height < 0 ? std::max(r.height, 0) : height,
                                parent_, item ? ItemHandle(plan_.id) : reinterpret_cast<HMENU>(0xFFFF),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    window_.byHandle[hwnd] = plan_.id;
    return hwnd;
  }

  bool Caption(const wchar_t* cls, DWORD style) { return Keep(Make(cls, style, 0, Widen(plan_.caption))); }

  // Returns success only when a window was made; the record keeps the handle either way, null on
  // failure.
  bool Keep(HWND hwnd) {
    control_.hwnd = hwnd;
    return hwnd != nullptr;
  }

  bool ComboBox() {
    if (!Keep(Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, {}, plan_.rect.height + kListHeight))) {
      return false;
    }
    // The closed box's height follows from its selection field: make it the
    // plan's height. Some systems answer a field height other than the one
    // set, so the second pass corrects by what the first one gave.
    int field = static_cast<int>(SendMessageW(control_.hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // At most two passes: with a plan height of 24 and a box of 22, the field grows by 2 and the
    // box is measured again. The loop stops once sizes match or when the field would drop to zero
    // or below.
    for (int pass = 0; pass < 2 && field > 0; ++pass) {
      RECT box{};
      GetWindowRect(control_.hwnd, &box);
      const int missing = plan_.rect.height - (box.bottom - box.top);
      if (missing == 0 || field + missing <= 0) break;
      field += missing;
      SendMessageW(control_.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    return true;
  }

  bool SpinBox() {
    // A maximum below the minimum is raised to it, so the range is never inverted; the value
    // starts at the minimum.
    control_.plan.maximum = std::max(plan_.minimum, plan_.maximum);
    control_.value = plan_.minimum;
    if (!Keep(Make(WC_EDITW, ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                   std::to_wstring(control_.value)))) {
      return false;
    }
    // The arrows take their width from the field's right end. Their own
    // position stays in the middle of a range of three, so that both arrows
    // always report a step; the value lives in the record.
    const Rect r = plan_.rect;
    HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                  UDS_NOTHOUSANDS, r.x, r.y, std::min(kArrowsWidth, r.width / 2), r.height, parent_,
                                  reinterpret_cast<HMENU>(0xFFFF), GetModuleHandleW(nullptr), nullptr);
    if (!arrows) return false;
    window_.byHandle[arrows] = plan_.id;
    control_.arrows = arrows;
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control_.hwnd), 0);
    // Range -1 to 1 around position 0, so each arrow press moves the position off the middle and
    // reports one step.
    SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    SendMessageW(arrows, UDM_SETPOS32, 0, 0);
    // One step per press, with no speed-up while an arrow is held.
    UDACCEL oneByOne{0, 1};
    SendMessageW(arrows, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&oneByOne));
    return true;
  }

  bool TrackBar() {
    control_.plan.maximum = std::max(plan_.minimum, plan_.maximum);
    // With ticks, one mark per value (frequency 1) below the bar; otherwise none.
    const DWORD ticks = plan_.ticks ? TBS_AUTOTICKS | TBS_BOTTOM : TBS_NOTICKS;
    if (!Keep(Make(TRACKBAR_CLASSW, TBS_HORZ | ticks | WS_TABSTOP))) return false;
    SendMessageW(control_.hwnd, TBM_SETRANGEMIN, FALSE, plan_.minimum);
    // The minimum was set without a redraw; this TRUE redraws once both ends are in.
    SendMessageW(control_.hwnd, TBM_SETRANGEMAX, TRUE, control_.plan.maximum);
    if (plan_.ticks) SendMessageW(control_.hwnd, TBM_SETTICFREQ, 1, 0);
    SendMessageW(control_.hwnd, TBM_SETPOS, TRUE, plan_.minimum);
    control_.value = plan_.minimum;
    return true;
  }

  bool ImageBox() {
    if (!Keep(Make(kImageBoxClass, 0))) return false;
    // The image box window finds the record's face through its user data, so the face must stay at
    // this address while the window lives.
    SetWindowLongPtrW(control_.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control_.face));
    return true;
  }

  bool ImageButton() {
    // The picture comes as an image list (SetImage), which has a picture
    // of its own for the disabled state.
    if (!Keep(Make(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP))) return false;
    // The tooltip is added only when the plan gives text.
    if (!plan_.tooltip.empty()) AddTooltip();
    return true;
  }

  bool PushButton(bool isDefault) {
    if (!Keep(Make(WC_BUTTONW, (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0,
                   Widen(plan_.caption)))) {
      return false;
    }
    // A button without an item id cannot become the dialog's default.
    if (isDefault && ItemId(plan_.id) >= 0) SendMessageW(window_.hwnd, DM_SETDEFID, ItemId(plan_.id), 0);
    return true;
  }

  bool TabPanel() {
    return Keep(Make(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT));
  }

  // Needs the owning tab panel, already made. The tab is appended at the end, and if the page's
  // dialog box cannot be made the tab is removed again, so tabs and pages stay paired in order.
  bool TabPage(Control* panel) {
    if (!panel || panel->plan.kind != ControlKind::TabPanel) return false;
    HWND tabs = panel->hwnd;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    std::wstring title = Widen(plan_.caption);
    item.pszText = title.data();
    const auto index = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    if (SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)) < 0) return false;
    HWND page = MakeDialogBox(window_, tabs, true);
    if (!page) {
      SendMessageW(tabs, TCM_DELETEITEM, index, 0);
      return false;
    }
    SendMessageW(page, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Themed tab pages carry the tab control's face behind their controls.
    EnableThemeDialogTexture(page, ETDT_ENABLETAB);
    window_.byHandle[page] = plan_.id;
    // The record's handle is the page, not the tab; the panel lists page ids in the same order as
    // its tabs.
    control_.hwnd = page;
    panel->pages.push_back(plan_.id);
    return true;
  }

 private:
  // One tooltip window per top-level window, made on first need and owned by it; each tool is
  // keyed by the control's handle and subclasses it so it sees mouse movement itself. If the
  // tooltip window cannot be made, the control stays without a tip.
  void AddTooltip() {
    if (!window_.tooltips) {
      window_.tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP |
                                         TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         window_.hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (!window_.tooltips) return;
    }
    std::wstring tip = Widen(plan_.tooltip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent_;
    tool.uId = reinterpret_cast<UINT_PTR>(control_.hwnd);
    tool.lpszText = tip.data();
    SendMessageW(window_.tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  Window& window_;
  Control& control_;
  const ControlPlan& plan_;
  HWND parent_;
  HFONT font_;
};

}  // namespace

// Dispatches on the plan's kind; panel is only read for a tab page. Frames, labels, check boxes
// and option buttons show the caption, while text fields start empty. False when a window could
// not be made.
bool MakeControl(Window& window, Control& control, HWND parent, Control* panel, HFONT font) {
  Maker maker(window, control, parent, font);
  switch (control.plan.kind) {
    case ControlKind::TabPanel: return maker.TabPanel();
    case ControlKind::TabPage: return maker.TabPage(panel);
    case ControlKind::Frame: return maker.Caption(WC_BUTTONW, BS_GROUPBOX);
    case ControlKind::Label: return maker.Caption(WC_STATICW, SS_LEFT | SS_NOPREFIX);
    case ControlKind::TextField:
      return maker.Keep(maker.Make(WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE));
    case ControlKind::ComboBox: return maker.ComboBox();
    case ControlKind::SpinBox: return maker.SpinBox();
    case ControlKind::TrackBar: return maker.TrackBar();
    case ControlKind::CheckBox: return maker.Caption(WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP);
    case ControlKind::OptionButton: return maker.Caption(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_TABSTOP);
    case ControlKind::ImageBox: return maker.ImageBox();
    case ControlKind::ImageButton: return maker.ImageButton();
    case ControlKind::PushButton: return maker.PushButton(false);
    case ControlKind::DefaultButton: return maker.PushButton(true);
  }
  // Reached only for a kind value outside the listed ones.
  return false;
}

}  // namespace fl::win32
