// Window procedures and classes: every message of our windows goes to the
// Win32Windows that made them, through the record kept with the window.
#include <windows.h>

#include <cstring>

#include "platform/win32/ui/Win32Dpi.h"
#include "platform/win32/ui/Win32WindowRecords.h"
#include "platform/win32/ui/Win32Windows.h"

namespace fl::win32 {
namespace {

LRESULT CALLBACK ImageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      // The parent's background (a themed tab page has its own), lined up
      // with the parent's origin.
      HWND parent = GetParent(hwnd);
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      POINT origin{0, 0};
      MapWindowPoints(hwnd, parent, &origin, 1);
      SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
      FillRect(dc, &paint.rcPaint, brush);
      if (auto* face = reinterpret_cast<const ImageFace*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
        // Pictures are planned at 96 dpi, as the box is.
        const int dpi = WindowDpi(hwnd);
        DrawFace(dc, *face, Scaled(face->width, dpi), Scaled(face->height, dpi));
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // a picture takes no clicks
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

Window* RecordOf(HWND hwnd, int slot) { return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, slot)); }

}  // namespace

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return FALSE;  // the focus is given later, by the program
  }
  Window* window = RecordOf(hwnd, DWLP_USER);
  if (!window) return FALSE;
  LRESULT result = 0;
  if (!window->backend->OnMessage(*window, hwnd, message, wParam, lParam, result)) return FALSE;
  SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Window* window = RecordOf(hwnd, GWLP_USERDATA);
  LRESULT result = 0;
  if (window && window->backend->OnMessage(*window, hwnd, message, wParam, lParam, result)) return result;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterClasses() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW child{};
  child.cbSize = sizeof(child);
  child.lpfnWndProc = ChildProc;
  child.hInstance = instance;
  child.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  child.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  child.lpszClassName = kChildClass;
  WNDCLASSEXW box = child;
  box.lpfnWndProc = ImageBoxProc;
  box.hbrBackground = nullptr;
  box.lpszClassName = kImageBoxClass;
  for (const WNDCLASSEXW* cls : {&child, &box}) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    if (!GetClassInfoExW(instance, cls->lpszClassName, &known) && !RegisterClassExW(cls)) return false;
  }
  return true;
}

HWND MakeDialogBox(Window& window, HWND parent, bool page) {
  // A template with no controls, no menu, the system's dialog class and no
  // title (set afterwards); its size is set in pixels afterwards too.
  alignas(DWORD) WORD buffer[16] = {};
  DLGTEMPLATE header{};
  header.style = page ? WS_CHILD | DS_CONTROL | DS_3DLOOK
                      : WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;
  std::memcpy(buffer, &header, sizeof(header));
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(buffer), parent,
                                    DialogProc, reinterpret_cast<LPARAM>(&window));
}

}  // namespace fl::win32
