/*
 * Fills in only procedure, module instance, background brush and name; style and cursor stay zero.
 */
#include "platform/win32/display/RunWindowClass.h"

namespace fl {

bool RegisterRunWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace fl
