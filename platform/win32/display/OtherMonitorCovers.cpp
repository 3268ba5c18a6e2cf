/*
 * Keeps black top-most popups over each monitor but the primary. Open lists the monitors,
 * registers the window class when first needed and makes one non-activating cover per rectangle,
 * after Close has destroyed the earlier ones. Procedure refuses activation by click, hides the
 * pointer and hands the rest to the run's shared answers.
 */
#include "platform/win32/display/OtherMonitorCovers.h"

#include "platform/win32/display/RunWindowClass.h"
#include "platform/win32/display/RunWindowMessages.h"

namespace fl {
namespace {

constexpr wchar_t kClassName[] = L"FrostlightCover";

// EnumDisplayMonitors callback: data is the vector of rectangles. Returning TRUE keeps the
// enumeration going; a monitor whose info cannot be read is skipped.
BOOL CALLBACK AddOtherMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) {
    reinterpret_cast<std::vector<RECT>*>(data)->push_back(info.rcMonitor);
  }
  return TRUE;
}

}  // namespace

OtherMonitorCovers::~OtherMonitorCovers() {
  Close();
  if (classRegistered_) UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

void OtherMonitorCovers::Open() {
  Close();
  // Set before the early returns, so IsOpen is true even with one monitor or a failed
  // registration, and a display change will open again.
  open_ = true;
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddOtherMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!classRegistered_) {
    classRegistered_ = RegisterRunWindowClass(kClassName, &OtherMonitorCovers::Procedure,
                                              static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!classRegistered_) return;
  }
  for (const RECT& area : monitors) {
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"", WS_POPUP,
                                 area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr,
                                 nullptr, instance, nullptr);
    // A cover that cannot be made is skipped; the other monitors still get theirs.
    if (!cover) continue;
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    windows_.push_back(cover);
  }
}

void OtherMonitorCovers::Close() {
  for (HWND cover : windows_) DestroyWindow(cover);
  windows_.clear();
  open_ = false;
}

LRESULT CALLBACK OtherMonitorCovers::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // a click here must not take the screen from the display
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    default:
      return AnswerInRun(window, message, wParam, lParam);
  }
}

}  // namespace fl
