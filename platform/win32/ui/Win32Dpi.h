#pragma once
// The dpi of windows and monitors. The calls that answer it per monitor came
// with later Windows versions: they are looked up at run time, so that older
// systems still start (and get the system's dpi).
#include <windows.h>

#include "platform/Windows.h"
#include "platform/win32/system/GdiHandles.h"

namespace fl::win32 {

// Window plans are laid out at this dpi.
inline constexpr int kPlanDpi = 96;

int SystemDpi();
// The vertical dpi the user chose for the monitor.
int MonitorDpi(HMONITOR monitor);
int WindowDpi(HWND hwnd);

inline int Scaled(int length, int dpi) { return MulDiv(length, dpi, kPlanDpi); }
// Edges are scaled rather than sizes, so that neighbours stay neighbours.
RECT ScaledRect(const Rect& rect, int dpi);

// The font dialogs use, at the dpi.
GdiFont MessageFont(int dpi);

}  // namespace fl::win32
