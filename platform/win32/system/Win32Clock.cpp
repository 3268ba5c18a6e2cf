#include "platform/win32/system/Win32Clock.h"

#include <timeapi.h>

namespace fl {
namespace {

constexpr UINT kFineMs = 1;

}  // namespace

Win32Clock::Win32Clock() : resolution_{&timeBeginPeriod, &timeEndPeriod} {}

std::uint64_t Win32Clock::Milliseconds() {
  LARGE_INTEGER frequency{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  // Split so that the multiplication cannot overflow after months of uptime.
  const std::uint64_t ticks = static_cast<std::uint64_t>(now.QuadPart);
  const std::uint64_t perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

void Win32Clock::Sleep(int milliseconds) {
  if (!fine_) fine_ = resolution_.begin(kFineMs) == TIMERR_NOERROR;
  ::Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

void Win32Clock::EndFineTimer() {
  // Only a resolution that was granted is given back: the calls must pair.
  if (fine_) resolution_.end(kFineMs);
  fine_ = false;
}

WallClock Win32Clock::LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace fl
