#pragma once
#include <windows.h>

namespace fl {

// Registers a window class of the program's module with this procedure and
// background, and no class pointer (the windows choose it in WM_SETCURSOR, so
// that hiding holds); false when it cannot be registered.
bool RegisterRunWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);

}  // namespace fl
