#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/Windows.h"

namespace fl {

// Window handles travel as numbers (command lines, the portable interface).
inline HWND ToHwnd(NativeWindow window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}
inline NativeWindow ToNative(HWND hwnd) {
  return static_cast<NativeWindow>(reinterpret_cast<std::uintptr_t>(hwnd));
}

}  // namespace fl
