#include "platform/win32/display/DisplayWindow.h"

#include "platform/win32/display/RawInput.h"
#include "platform/win32/display/RunWindowClass.h"
#include "platform/win32/display/RunWindowMessages.h"
#include "platform/win32/system/Win32Text.h"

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
    classRegistered_ = RegisterRunWindowClass(kClassName, &DisplayWindow::Procedure,
                                              static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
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
  covers_.Close();
  if (!window_) return;
  if (input_) input_->Detach();
  // Let go first: losing the activation as it goes is no end of the run.
  HWND window = window_;
  window_ = nullptr;
  DestroyWindow(window);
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
  // The other monitors as they are after the mode switch.
  if (window_) covers_.Open();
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
    case WM_ERASEBKGND:
      return 1;  // Direct3D covers every pixel
    case WM_DISPLAYCHANGE:
      if (covers_.IsOpen()) covers_.Open();
      break;
    default:
      break;
  }
  return AnswerInRun(window_, message, wParam, lParam);
}

}  // namespace fl
