#include "platform/win32/ui/Win32MessageBoxes.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/system/Win32Text.h"

namespace fl {

int Win32MessageBoxes::Show(const std::string& title, const std::string& text, BoxStyle style) {
  UINT flags = MB_SETFOREGROUND;
  switch (style) {
    case BoxStyle::Error: flags |= MB_OK | MB_ICONERROR; break;
    case BoxStyle::Information: flags |= MB_OK | MB_ICONINFORMATION; break;
    case BoxStyle::Question: flags |= MB_YESNO | MB_ICONQUESTION; break;
  }
  // Over our own window when one is active; else every window of ours
  // waits for it.
  HWND owner = GetActiveWindow();
  if (!owner) flags |= MB_TASKMODAL;
  const int answer = MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), flags);
  if (answer == 0) {
    // No box could be shown: the words must not be lost.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    return style == BoxStyle::Question ? BoxNo : BoxOk;
  }
  if (style == BoxStyle::Question) return answer == IDYES ? BoxYes : BoxNo;
  return BoxOk;
}

}  // namespace fl
