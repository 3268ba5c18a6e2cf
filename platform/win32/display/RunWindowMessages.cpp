#include "platform/win32/display/RunWindowMessages.h"

#include "platform/win32/system/Win32Interruptions.h"

namespace fl {
namespace {

// Null (activation went to another thread) counts as another program.
bool OfThisProcess(HWND window) {
  DWORD process = 0;
  return window && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

}  // namespace

RunWindowAnswer AnswerRunMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The low four bits are the system's own.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE) return {true, 0, false};
      return {};
    case WM_CLOSE:
      // Alt+F4, "End task": closing the display is the run's job.
      return {true, 0, true};
    case WM_ACTIVATEAPP:
      return {false, 0, wParam == FALSE};
    case WM_ACTIVATE:
      return {false, 0, LOWORD(wParam) == WA_INACTIVE && !OfThisProcess(reinterpret_cast<HWND>(lParam))};
    case WM_SIZE:
      return {false, 0, wParam == SIZE_MINIMIZED};
    default:
      return {};
  }
}

LRESULT AnswerInRun(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const RunWindowAnswer answer = AnswerRunMessage(message, wParam, lParam);
  if (answer.endsRun) RequestRunEnd();
  if (answer.handled) return answer.result;
  if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace fl
