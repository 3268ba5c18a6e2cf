#include "platform/win32/system/Win32Interruptions.h"

#include <atomic>

#include "platform/Platform.h"
#include "platform/win32/display/RunWindowClass.h"

namespace fl {
namespace {

// What Windows reports for a console program ended by Ctrl+C.
constexpr int kControlCExit = static_cast<int>(0xC000013Au);
// How long a console that is closing (or a session ending under it) waits for
// the run to end in order; Windows itself ends the process after 5 seconds.
constexpr DWORD kCloseGraceMs = 4000;

std::atomic<bool> catching{false};
std::atomic<bool> requested{false};
std::atomic<int> exitCode{0};
HWND sessionWindow = nullptr;
void (*sessionEndAction)() = nullptr;

void Request(int code) {
  bool expected = false;
  if (requested.compare_exchange_strong(expected, true)) exitCode = code;
}

// Runs on a thread of its own. Ctrl+C and Ctrl+Break are handled once the flag
// is set; for a closing console the process ends when this returns, so it
// waits for the run to finish first (the run's own end ends the process).
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      Request(kControlCExit);
      return TRUE;
    case CTRL_CLOSE_EVENT:
      Request(kControlCExit);
      Sleep(kCloseGraceMs);
      return TRUE;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      Request(0);
      Sleep(kCloseGraceMs);
      return TRUE;
    default:
      return FALSE;
  }
}

// Every top-level window hears of the session's end, hidden ones too; this one
// is there whichever of ours (the display, a message box) shows at the time.
LRESULT CALLBACK SessionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENDSESSION && wParam != FALSE) {
    // The system may end the process as soon as this returns, so the run
    // cannot come round to its own end: what it would undo is undone here.
    if (sessionEndAction) sessionEndAction();
    if (void (*shutdown)() = Sys().shutdown) {
      Sys().shutdown = nullptr;
      shutdown();
    }
    ExitProcess(0);
  }
  if (message == WM_CLOSE) {
    RequestRunEnd();
    return 0;
  }
  if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeSessionWindow() {
  constexpr wchar_t kClassName[] = L"FrostlightSession";
  RegisterRunWindowClass(kClassName, &SessionProcedure, nullptr);
  // Top-level, not message-only: those hear no broadcasts.
  return CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

void Win32Interruptions::CatchEndRequests() {
  if (catching.exchange(true)) return;
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
  sessionWindow = MakeSessionWindow();
}

HWND Win32Interruptions::SessionWindow() { return sessionWindow; }

std::optional<int> Win32Interruptions::EndRequest() {
  if (!requested) return std::nullopt;
  return exitCode.load();
}

void Win32Interruptions::OnDisplayLost(void (*action)()) { sessionEndAction = action; }

void RequestRunEnd() {
  if (catching) Request(0);
}

bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_QUERYENDSESSION:
      // Ending is always fine; asking already starts the end, so that the run
      // has cleaned up by the time WM_ENDSESSION says the session ends.
      if (catching) Request(0);
      result = TRUE;
      return true;
    case WM_ENDSESSION:
      if (wParam != FALSE && catching) Request(0);
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace fl
