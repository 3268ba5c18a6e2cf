#include "platform/win32/system/ComThread.h"

#include <objbase.h>

namespace fl {
namespace {

// Plain values only: nothing that runs when the thread or process ends.
thread_local bool tried = false;
thread_local HRESULT started = E_FAIL;

}  // namespace

bool ComReadyOnThisThread() {
  if (!tried) {
    tried = true;
    started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  }
  // A thread already in the multithreaded apartment can use COM all the same.
  return SUCCEEDED(started) || started == RPC_E_CHANGED_MODE;
}

void ReleaseComOnThisThread() {
  if (tried && SUCCEEDED(started)) CoUninitialize();
  tried = false;
  started = E_FAIL;
}

}  // namespace fl
