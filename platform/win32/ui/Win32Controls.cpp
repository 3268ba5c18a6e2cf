// The native controls of each kind, made at the plan's rectangle.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

#include "platform/win32/ui/Win32Dpi.h"
#include "platform/win32/system/Win32Text.h"
#include "platform/win32/ui/Win32WindowRecords.h"

namespace fl::win32 {
namespace {

constexpr int kListHeight = 200;  // a combo box's dropped list
constexpr int kArrowsWidth = 16;

HMENU ItemHandle(int control) {
  const int item = ItemId(control);
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(item < 0 ? 0xFFFF : item));
}

// The last option button on `parent`, in tab order.
HWND LastOption(const Window& window, HWND parent) {
  HWND last = nullptr;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto found = window.byHandle.find(child);
    if (found == window.byHandle.end()) continue;
    const auto control = window.controls.find(found->second);
    if (control != window.controls.end() && control->second->plan.kind == ControlKind::OptionButton) last = child;
  }
  return last;
}

// The closed box's height follows from its selection field: make it `height`.
// Some systems answer a field height other than the one set, so the second
// pass corrects by what the first one gave.
void FitComboHeight(HWND combo, int height) {
  int field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int pass = 0; pass < 2 && field > 0; ++pass) {
    RECT box{};
    GetWindowRect(combo, &box);
    const int missing = height - (box.bottom - box.top);
    if (missing == 0 || field + missing <= 0) break;
    field += missing;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

// The arrows stand at the field's right end and take their width from it;
// the toolkit gives them a width of its own, which is made the dpi's.
void PlaceArrows(const Control& spin, int dpi) {
  const RECT r = ScaledRect(spin.plan.rect, dpi);
  SetWindowPos(spin.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(spin.arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spin.hwnd), 0);
  HWND parent = GetParent(spin.hwnd);
  RECT field{}, arrows{};
  GetWindowRect(spin.hwnd, &field);
  GetWindowRect(spin.arrows, &arrows);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&field), 2);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&arrows), 2);
  const int more = std::min<int>(Scaled(kArrowsWidth, dpi), (r.right - r.left) / 2) - (arrows.right - arrows.left);
  if (more == 0) return;
  SetWindowPos(spin.hwnd, nullptr, 0, 0, field.right - field.left - more, field.bottom - field.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(spin.arrows, nullptr, arrows.left - more, arrows.top, arrows.right - arrows.left + more,
               arrows.bottom - arrows.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

class Maker {
 public:
  Maker(Window& window, Control& control, HWND parent)
      : window_(window), control_(control), plan_(control.plan), parent_(parent), font_(window.font.get()) {}

  // `height` in pixels replaces the plan's.
  HWND Make(const wchar_t* cls, DWORD style, DWORD exStyle = 0, const std::wstring& text = {}, int height = -1,
            bool item = true) {
    const RECT r = ScaledRect(plan_.rect, window_.dpi);
    // Windows dialogs keep the option buttons of a page in one group, side
    // by side in tab order: the arrows move between them and Tab reaches the
    // checked one. Apart, an unchecked one could not be reached at all
    // (unchecking takes its tab stop). Every other control is a group.
    HWND joined = plan_.kind == ControlKind::OptionButton ? LastOption(window_, parent_) : nullptr;
    HWND hwnd = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | (joined ? 0 : WS_GROUP) | style,
                                r.left, r.top, std::max<int>(r.right - r.left, 0),
                                height < 0 ? std::max<int>(r.bottom - r.top, 0) : height, parent_,
                                item ? ItemHandle(plan_.id) : reinterpret_cast<HMENU>(0xFFFF),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    if (joined) SetWindowPos(hwnd, joined, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    window_.byHandle[hwnd] = plan_.id;
    return hwnd;
  }

  bool Caption(const wchar_t* cls, DWORD style) { return Keep(Make(cls, style, 0, Widen(plan_.caption))); }

  bool Keep(HWND hwnd) {
    control_.hwnd = hwnd;
    return hwnd != nullptr;
  }

  bool ComboBox() {
    const RECT r = ScaledRect(plan_.rect, window_.dpi);
    const int height = r.bottom - r.top;
    if (!Keep(Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, {},
                   height + Scaled(kListHeight, window_.dpi)))) {
      return false;
    }
    FitComboHeight(control_.hwnd, height);
    return true;
  }

  bool SpinBox() {
    control_.plan.maximum = std::max(plan_.minimum, plan_.maximum);
    control_.value = plan_.minimum;
    if (!Keep(Make(WC_EDITW, ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                   std::to_wstring(control_.value)))) {
      return false;
    }
    // The arrows' own position stays in the middle of a range of three, so
    // that both arrows always report a step; the value lives in the record.
    HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                  UDS_NOTHOUSANDS, 0, 0, 0, 0, parent_, reinterpret_cast<HMENU>(0xFFFF),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!arrows) return false;
    window_.byHandle[arrows] = plan_.id;
    control_.arrows = arrows;
    PlaceArrows(control_, window_.dpi);
    SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    SendMessageW(arrows, UDM_SETPOS32, 0, 0);
    UDACCEL oneByOne{0, 1};
    SendMessageW(arrows, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&oneByOne));
    return true;
  }

  bool TrackBar() {
    control_.plan.maximum = std::max(plan_.minimum, plan_.maximum);
    const DWORD ticks = plan_.ticks ? TBS_AUTOTICKS | TBS_BOTTOM : TBS_NOTICKS;
    if (!Keep(Make(TRACKBAR_CLASSW, TBS_HORZ | ticks | WS_TABSTOP))) return false;
    SendMessageW(control_.hwnd, TBM_SETRANGEMIN, FALSE, plan_.minimum);
    SendMessageW(control_.hwnd, TBM_SETRANGEMAX, TRUE, control_.plan.maximum);
    if (plan_.ticks) SendMessageW(control_.hwnd, TBM_SETTICFREQ, 1, 0);
    SendMessageW(control_.hwnd, TBM_SETPOS, TRUE, plan_.minimum);
    control_.value = plan_.minimum;
    return true;
  }

  bool ImageBox() {
    if (!Keep(Make(kImageBoxClass, 0))) return false;
    SetWindowLongPtrW(control_.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control_.face));
    return true;
  }

  bool ImageButton() {
    // The picture comes as an image list (SetImage), which has a picture
    // of its own for the disabled state.
    if (!Keep(Make(WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP))) return false;
    if (!plan_.tooltip.empty()) AddTooltip();
    return true;
  }

  bool PushButton(bool isDefault) {
    if (!Keep(Make(WC_BUTTONW, (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0,
                   Widen(plan_.caption)))) {
      return false;
    }
    if (isDefault && ItemId(plan_.id) >= 0) SendMessageW(window_.hwnd, DM_SETDEFID, ItemId(plan_.id), 0);
    return true;
  }

  bool TabPanel() {
    return Keep(Make(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT));
  }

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
    control_.hwnd = page;
    panel->pages.push_back(plan_.id);
    return true;
  }

 private:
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

bool MakeControl(Window& window, Control& control, HWND parent, Control* panel) {
  Maker maker(window, control, parent);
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
  return false;
}

void RescaleControl(Window& window, Control& control) {
  const auto font = reinterpret_cast<WPARAM>(window.font.get());
  SendMessageW(control.hwnd, WM_SETFONT, font, TRUE);
  switch (control.plan.kind) {
    case ControlKind::TabPage:
      return;  // placed by its panel
    case ControlKind::SpinBox:
      PlaceArrows(control, window.dpi);
      return;
    case ControlKind::ImageBox:
      if (control.plan.rect.width <= 0 || control.plan.rect.height <= 0) {
        // Sized by its picture.
        const RECT r = ScaledRect(control.plan.rect, window.dpi);
        SetWindowPos(control.hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
      }
      break;
    default:
      break;
  }
  const RECT r = ScaledRect(control.plan.rect, window.dpi);
  const bool combo = control.plan.kind == ControlKind::ComboBox;
  SetWindowPos(control.hwnd, nullptr, r.left, r.top, r.right - r.left,
               r.bottom - r.top + (combo ? Scaled(kListHeight, window.dpi) : 0), SWP_NOZORDER | SWP_NOACTIVATE);
  if (combo) FitComboHeight(control.hwnd, r.bottom - r.top);
}

}  // namespace fl::win32
