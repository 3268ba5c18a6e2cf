/*
 * Reads and writes a control's state, text and combo entries by switching on its plan's kind. Some
 * kinds keep their value in the record rather than in the window (a spin box's value, a button's
 * or label's caption), and those reads answer from the record. The window-text and combo helpers
 * size a buffer from the reported length plus a terminating zero, and they keep only what was
 * actually copied.
 */
#include "platform/win32/ui/Win32ControlState.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/system/Win32Text.h"

namespace fl::win32 {
namespace {

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // Zero or an error gives an empty string without reading.
  if (length <= 0) return std::string();
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const int got = GetWindowTextW(hwnd, text.data(), length + 1);
  // Only the characters GetWindowTextW reports as copied are kept, which can be fewer than were
  // measured.
  return Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(std::max(got, 0))));
}

std::wstring ComboEntry(HWND combo, int index) {
  const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  // CB_ERR marks an index with no entry; the entry is then empty.
  if (length == CB_ERR || length < 0) return std::wstring();
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  const auto got = SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return std::wstring(text.data(), got == CB_ERR ? 0 : static_cast<std::size_t>(got));
}

int ComboCount(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); }

LONG_PTR StyleOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_STYLE); }

// Unchecking takes an option button's tab stop. A group with none checked
// keeps one on its first button, so that Tab still reaches the group.
void KeepGroupReachable(HWND option) {
  HWND first = option;
  // Walks back to the group's start: the option itself if it has WS_GROUP, else the nearest
  // earlier sibling that has it, or the first sibling.
  for (HWND before; !(StyleOf(first) & WS_GROUP) && (before = GetWindow(first, GW_HWNDPREV));) first = before;
  // Then forward through the group up to the next WS_GROUP; any checked automatic option button
  // means Tab already has a stop in the group.
  for (HWND member = first; member; member = GetWindow(member, GW_HWNDNEXT)) {
    if (member != first && (StyleOf(member) & WS_GROUP)) break;
    if ((StyleOf(member) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        SendMessageW(member, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return;
    }
  }
  // Example: three buttons, none checked after this one is unchecked, so the first gets
  // WS_TABSTOP.
  SetWindowLongPtrW(first, GWL_STYLE, StyleOf(first) | WS_TABSTOP);
}

}  // namespace

int StateOf(const Control& control) {
  HWND hwnd = control.hwnd;
  switch (control.plan.kind) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      // Only BST_CHECKED gives 1, so an indeterminate box reads as 0.
      return SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    case ControlKind::ComboBox: {
      const auto selected = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
      // -1 when nothing is selected.
      return selected == CB_ERR ? -1 : static_cast<int>(selected);
    }
    case ControlKind::SpinBox:
      // Answered from the record, which SetStateOf keeps, not from the arrows.
      return control.value;
    case ControlKind::TrackBar:
      return static_cast<int>(SendMessageW(hwnd, TBM_GETPOS, 0, 0));
    case ControlKind::TabPanel:
      return static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
    default:
      // Kinds without a state read 0.
      return 0;
  }
}

void SetStateOf(Control& control, int state) {
  HWND hwnd = control.hwnd;
  const ControlPlan& plan = control.plan;
  switch (plan.kind) {
    case ControlKind::CheckBox:
      SendMessageW(hwnd, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::OptionButton:
      SendMessageW(hwnd, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      // Only unchecking can leave the group without a tab stop, so only then is the group checked.
      if (state == 0) KeepGroupReachable(hwnd);
      break;
    case ControlKind::ComboBox:
      // An index out of range clears the selection, as -1 does: state 5 on three entries selects
      // nothing.
      SendMessageW(hwnd, CB_SETCURSEL, state >= 0 && state < ComboCount(hwnd) ? state : -1, 0);
      break;
    case ControlKind::SpinBox:
      // Clamped into the plan's range, so with 0..10, 15 becomes 10; only the record changes, and
      // the field's text is not rewritten here.
      control.value = std::clamp(state, plan.minimum, plan.maximum);
      break;
    case ControlKind::TrackBar:
      control.value = std::clamp(state, plan.minimum, plan.maximum);
      // The clamped value is the one shown, and TRUE redraws the thumb there.
      SendMessageW(hwnd, TBM_SETPOS, TRUE, control.value);
      break;
    default:
      break;
  }
}

std::string TextOf(const Control& control) {
  switch (control.plan.kind) {
    case ControlKind::TextField:
    case ControlKind::SpinBox:
      return WindowText(control.hwnd);
    case ControlKind::ComboBox: {
      const auto selected = SendMessageW(control.hwnd, CB_GETCURSEL, 0, 0);
      // The selected entry's text, or empty when nothing is selected.
      return selected == CB_ERR ? std::string() : Narrow(ComboEntry(control.hwnd, static_cast<int>(selected)));
    }
    default:
      // Other kinds answer with the caption kept in the plan, which SetTextOf updates.
      return control.plan.caption;
  }
}

void SetTextOf(Control& control, const std::string& text) {
  HWND hwnd = control.hwnd;
  switch (control.plan.kind) {
    case ControlKind::TextField:
    case ControlKind::SpinBox:
      SetWindowTextW(hwnd, Widen(text).c_str());
      break;
    case ControlKind::ComboBox: {
      // Exactly this text: the list's own search ignores letter case.
      const std::wstring wanted = Widen(text);
      int found = -1;
      // Stops at the first exact match; with none, found stays -1, which clears the selection.
      for (int i = 0, count = ComboCount(hwnd); i < count && found < 0; ++i) {
        if (ComboEntry(hwnd, i) == wanted) found = i;
      }
      SendMessageW(hwnd, CB_SETCURSEL, found, 0);
      break;
    }
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      // The plan keeps the caption as well, since TextOf answers these kinds from it.
      control.plan.caption = text;
      SetWindowTextW(hwnd, Widen(text).c_str());
      break;
    default:
      // Other kinds, such as an image button or a track bar, only store the text in the plan.
      control.plan.caption = text;
      break;
  }
}

void AddEntryTo(Control& control, const std::string& text, int position) {
  if (control.plan.kind != ControlKind::ComboBox) return;
  const std::wstring entry = Widen(text);
  // Example: with three entries, position 1 inserts before the second, while -1 or 3 appends.
  const bool append = position < 0 || position >= ComboCount(control.hwnd);
  SendMessageW(control.hwnd, append ? CB_ADDSTRING : CB_INSERTSTRING, append ? 0 : position,
               reinterpret_cast<LPARAM>(entry.c_str()));
}

}  // namespace fl::win32
