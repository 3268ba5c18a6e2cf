#include "platform/win32/ComThread.h"

#include <objbase.h>

namespace fl {
namespace {

class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // A thread already in the multithreaded apartment can use COM all the same.
  bool Ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

}  // namespace

bool ComReadyOnThisThread() {
  thread_local ComApartment apartment;
  return apartment.Ready();
}

}  // namespace fl
