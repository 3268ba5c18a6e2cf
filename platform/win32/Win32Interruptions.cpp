#include "platform/win32/Win32Interruptions.h"

#include <atomic>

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

}  // namespace

void Win32Interruptions::CatchEndRequests() {
  if (catching.exchange(true)) return;
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

std::optional<int> Win32Interruptions::EndRequest() {
  if (!requested) return std::nullopt;
  return exitCode.load();
}

void Win32Interruptions::OnDisplayLost(void (*)()) {}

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
