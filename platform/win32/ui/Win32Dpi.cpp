/*
 * Answers the dpi of the whole screen, of a monitor or of a window, and builds the dialog message
 * font at a given dpi. The per-monitor and per-window calls are found by name on first use and
 * kept in function statics, so systems without them fall back. Every answer is checked for
 * plausibility. A failed answer falls from window to monitor to system dpi, and finally to
 * kPlanDpi.
 */
#include "platform/win32/ui/Win32Dpi.h"

namespace fl::win32 {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using ParametersForDpiCall = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// A reading outside 48 to 960, such as the 0 of a failed call, counts as no answer.
bool Plausible(int dpi) { return dpi >= 48 && dpi <= 960; }

template <typename Call>
Call Lookup(const wchar_t* module, const char* name) {
  // A module already in the process is found without loading; only a missing one is loaded, and
  // then only from the system folder.
  HMODULE library = GetModuleHandleW(module);
  // Loaded once and kept: the process uses it to its end.
  if (!library) library = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return library ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return kPlanDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return Plausible(dpi) ? dpi : kPlanDpi;
}

int MonitorDpi(HMONITOR monitor) {
  static const auto call = Lookup<GetDpiForMonitorCall>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (call && monitor && SUCCEEDED(call(monitor, kEffectiveDpi, &x, &y)) && Plausible(static_cast<int>(y))) {
    return static_cast<int>(y);
  }
  return SystemDpi();
}

int WindowDpi(HWND hwnd) {
  static const auto call = Lookup<GetDpiForWindowCall>(L"user32.dll", "GetDpiForWindow");
  if (call && hwnd) {
    const int dpi = static_cast<int>(call(hwnd));
    if (Plausible(dpi)) return dpi;
  }
  return MonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY));
}

RECT ScaledRect(const Rect& rect, int dpi) {
  // At 144 dpi, x 10 and width 15 give left 15 and right MulDiv(25, 144, 96) = 38.
  return RECT{Scaled(rect.x, dpi), Scaled(rect.y, dpi), Scaled(rect.x + rect.width, dpi),
              Scaled(rect.y + rect.height, dpi)};
}

GdiFont MessageFont(int dpi) {
  static const auto forDpi = Lookup<ParametersForDpiCall>(L"user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  bool got = forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi));
  if (!got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    // Older systems answer at the system's dpi.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
    got = true;
  }
  if (got) {
    if (HFONT font = CreateFontIndirectW(&metrics.lfMessageFont)) return GdiFont(font);
  }
  // Reached also when creating the metrics font fails: an 11-pixel font at 96 dpi, scaled; the
  // negative height asks for the character height rather than the cell height.
  return GdiFont(CreateFontW(-Scaled(11, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             L"MS Shell Dlg"));
}

}  // namespace fl::win32
