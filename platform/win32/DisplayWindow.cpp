#include "platform/win32/DisplayWindow.h"

#include "platform/win32/RawInput.h"
#include "platform/win32/Win32Interruptions.h"
#include "platform/win32/Win32Text.h"

namespace fl {
namespace {

constexpr wchar_t kClassName[] = L"FrostlightDisplay";

}  // namespace

DisplayWindow::~DisplayWindow() {
  Destroy();
  if (classRegistered_) UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

HWND DisplayWindow::Create(int width, int height, const std::string& title) {
  Destroy();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!classRegistered_) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &DisplayWindow::Procedure;
    windowClass.hInstance = instance;
    // No class pointer: WM_SETCURSOR chooses it, so that hiding holds.
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    classRegistered_ = RegisterClassExW(&windowClass) != 0;
    if (!classRegistered_) return nullptr;
  }
  window_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, Widen(title).c_str(), WS_POPUP | WS_VISIBLE, 0, 0, width,
                            height, nullptr, nullptr, instance, this);
  if (!window_) return nullptr;
  SetForegroundWindow(window_);
  SetFocus(window_);
  if (input_) input_->Attach(window_);
  return window_;
}

void DisplayWindow::Destroy() {
  if (!window_) return;
  if (input_) input_->Detach();
  DestroyWindow(window_);
  window_ = nullptr;
  // What the window still had queued goes with it.
  Pump();
}

void DisplayWindow::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Not ours to swallow: whoever runs a loop after us must see it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void DisplayWindow::Settle() {
  Pump();
  if (input_) input_->ForgetMotion();
}

void DisplayWindow::SetPointerShown(bool shown) {
  if (shown == pointerShown_) return;
  pointerShown_ = shown;
  // ShowCursor counts; one call per change keeps the count balanced.
  ShowCursor(shown ? TRUE : FALSE);
  if (window_) SetCursor(shown ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

LRESULT CALLBACK DisplayWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<DisplayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || self->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT DisplayWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INPUT:
      if (input_) input_->Take(reinterpret_cast<HRAWINPUT>(lParam));
      break;  // DefWindowProcW frees the report
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(pointerShown_ ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
        return TRUE;
      }
      break;
    case WM_SYSCOMMAND:
      // Neither another screensaver nor monitor power-down while this one runs.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
      break;
    case WM_CLOSE:
      // Alt+F4 and the like: the run ends through its own input rules, and
      // closing the display is its job.
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Direct3D covers every pixel
    default:
      break;
  }
  if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace fl
