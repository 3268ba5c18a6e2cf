#include "platform/win32/system/Win32Shell.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/system/Win32Text.h"

namespace fl {

void Win32Shell::Open(const std::string& target) {
  if (target.empty()) return;
  // The shell picks the handler (browser, mail program, viewer) and does not wait for it.
  ShellExecuteW(nullptr, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace fl
