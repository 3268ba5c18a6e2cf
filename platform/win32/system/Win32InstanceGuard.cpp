/*
 * Keeps one running instance per name through a named mutex, created already owned and held until
 * Release or destruction; a backslash in the name becomes an underscore.
 */
#include "platform/win32/system/Win32InstanceGuard.h"

#include <windows.h>

#include "platform/win32/system/Win32Text.h"

namespace fl {

Win32InstanceGuard::~Win32InstanceGuard() { Release(); }

bool Win32InstanceGuard::Acquire(const std::string& name) {
  // Acquiring again while holding the mutex succeeds without opening another.
  if (mutex_) return true;
  std::wstring wide = Widen(name);
  // "\" would name a namespace; the rest of the name is the program's own.
  for (wchar_t& c : wide)
    if (c == L'\\') c = L'_';
  HANDLE mutex = CreateMutexW(nullptr, TRUE, wide.c_str());
  if (!mutex) return false;
  // The name already existed: someone else holds it, so the handle just opened is closed again.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

void Win32InstanceGuard::Release() {
  if (!mutex_) return;
  ReleaseMutex(static_cast<HANDLE>(mutex_));
  CloseHandle(static_cast<HANDLE>(mutex_));
  mutex_ = nullptr;
}

}  // namespace fl
