// A small Windows program for the end-to-end tests: plays the other program
// whose window a preview lives in, and finds, moves and closes windows.
//   host FILE                  opens a window, writes its handle to FILE, runs until it is closed
//   child PARENT               prints "HANDLE WIDTH HEIGHT TITLE" of PARENT's first child
//   close WINDOW               posts WM_CLOSE to WINDOW
//   vanish HOST                has a host window destroy itself (no WM_CLOSE to its children, as
//                              a control panel does); the host's program lives on for 5 s
//   resize WINDOW W H          gives WINDOW a client area of W x H
//   move WINDOW X Y            puts WINDOW's top-left corner at (X, Y)
//   find TITLE                 prints the handle of the top-level window with that title
//   where TITLE CONTROL        prints the screen centre "X Y" of the control of that id in window TITLE
//   rect TITLE                 prints "LEFT TOP RIGHT BOTTOM" of the top-level window with that title
//   monitors                   prints "LEFT TOP RIGHT BOTTOM" of each monitor, the primary first
//   running                    prints 1 while the system's screensaver-running flag is set, else 0
//   client TITLE               prints the client size "WIDTH HEIGHT" of window TITLE
//   focused TITLE              prints the id of the control of window TITLE that has the keyboard focus
//   awareness TITLE            prints the dpi awareness of window TITLE: 0 unaware, 1 system, 2 per monitor
//   fits TITLE                 prints each shown control of window TITLE that its parent cuts off; 1 if any
// It is dpi aware, as the program is: it sees pixels, not the system's scaled sizes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/ui/Win32WindowRecords.h"

namespace {

constexpr UINT kVanish = WM_APP + 1;

HWND Handle(const wchar_t* text) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(text, nullptr, 0))); }

int Host(const wchar_t* file) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kVanish) {
      SetTimer(nullptr, 0, 5000, nullptr);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1);
      DestroyWindow(hwnd);
      return 0;
    }
    if (message == WM_DESTROY && GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0) PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOWTEXT + 1);
  cls.lpszClassName = L"PreviewHost";
  RegisterClassW(&cls);
  RECT frame{0, 0, 200, 150};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowW(L"PreviewHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, cls.hInstance, nullptr);
  if (!hwnd) return 1;
  // Written whole under another name first, so that a reader never sees half a number.
  const std::wstring temporary = std::wstring(file) + L".part";
  if (FILE* out = _wfopen(temporary.c_str(), L"w")) {
    std::fprintf(out, "%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(hwnd)));
    std::fclose(out);
    MoveFileExW(temporary.c_str(), file, MOVEFILE_REPLACE_EXISTING);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr) break;  // the end of a vanished host
    DispatchMessageW(&message);
  }
  return 0;
}

int Child(HWND parent) {
  HWND child = GetWindow(parent, GW_CHILD);
  if (!IsWindow(parent) || !child) return 1;
  RECT area{};
  GetClientRect(child, &area);
  wchar_t title[128] = {};
  GetWindowTextW(child, title, 128);
  std::printf("%llu %ld %ld %ls\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(child)),
              area.right, area.bottom, title);
  return 0;
}

int Resize(HWND hwnd, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  return SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

int Where(const wchar_t* title, int control) {
  HWND window = FindWindowW(nullptr, title);
  if (!window) return 1;
  struct Search {
    int item;
    HWND found;
  } search{fl::win32::ItemId(control), nullptr};
  EnumChildWindows(
      window,
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(hwnd) != s->item || !IsWindowVisible(hwnd)) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  RECT r{};
  GetWindowRect(search.found, &r);
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return 0;
}

int Rect(const wchar_t* title) {
  HWND window = FindWindowW(nullptr, title);
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return 1;
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

int Monitors() {
  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<MONITORINFO>*>(found)->push_back(info);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&monitors));
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const MONITORINFO& info) { return (info.dwFlags & MONITORINFOF_PRIMARY) != 0; });
  for (const MONITORINFO& info : monitors) {
    const RECT& r = info.rcMonitor;
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  }
  return 0;
}

int Client(const wchar_t* title) {
  HWND window = FindWindowW(nullptr, title);
  RECT area{};
  if (!window || !GetClientRect(window, &area)) return 1;
  std::printf("%ld %ld\n", area.right, area.bottom);
  return 0;
}

int Focused(const wchar_t* title) {
  HWND window = FindWindowW(nullptr, title);
  if (!window) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus) return 1;
  std::printf("%d\n", GetDlgCtrlID(info.hwndFocus) - fl::win32::ItemId(0));
  return 0;
}

int Awareness(const wchar_t* title) {
  using ContextOf = void*(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(void*);
  HMODULE user = GetModuleHandleW(L"user32.dll");
  auto contextOf = reinterpret_cast<ContextOf>(reinterpret_cast<void*>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
  auto awarenessOf = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  HWND window = FindWindowW(nullptr, title);
  if (!window || !contextOf || !awarenessOf) return 1;
  std::printf("%d\n", awarenessOf(contextOf(window)));
  return 0;
}

int Fits(const wchar_t* title) {
  HWND window = FindWindowW(nullptr, title);
  if (!window) return 1;
  int cut = 0;
  EnumChildWindows(
      window,
      [](HWND hwnd, LPARAM data) -> BOOL {
        if (!IsWindowVisible(hwnd)) return TRUE;
        HWND parent = GetParent(hwnd);
        RECT own{}, area{};
        GetWindowRect(hwnd, &own);
        GetClientRect(parent, &area);
        MapWindowPoints(parent, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
        if (own.left < area.left || own.top < area.top || own.right > area.right || own.bottom > area.bottom) {
          wchar_t cls[64] = {};
          GetClassNameW(hwnd, cls, 64);
          std::printf("%ls %d: %ld,%ld-%ld,%ld outside %ld,%ld-%ld,%ld\n", cls, GetDlgCtrlID(hwnd) - fl::win32::ItemId(0),
                      own.left, own.top, own.right, own.bottom, area.left, area.top, area.right, area.bottom);
          ++*reinterpret_cast<int*>(data);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&cut));
  return cut == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDPIAware();
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"host" && argc == 3) return Host(argv[2]);
  if (command == L"child" && argc == 3) return Child(Handle(argv[2]));
  if (command == L"close" && argc == 3) return PostMessageW(Handle(argv[2]), WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == L"vanish" && argc == 3) return PostMessageW(Handle(argv[2]), kVanish, 0, 0) ? 0 : 1;
  if (command == L"resize" && argc == 5) return Resize(Handle(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]));
  if (command == L"move" && argc == 5) {
    return SetWindowPos(Handle(argv[2]), nullptr, _wtoi(argv[3]), _wtoi(argv[4]), 0, 0, SWP_NOSIZE | SWP_NOZORDER) ? 0 : 1;
  }
  if (command == L"find" && argc == 3) {
    HWND window = FindWindowW(nullptr, argv[2]);
    if (!window) return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return 0;
  }
  if (command == L"where" && argc == 4) return Where(argv[2], _wtoi(argv[3]));
  if (command == L"rect" && argc == 3) return Rect(argv[2]);
  if (command == L"monitors") return Monitors();
  if (command == L"running") {
    BOOL running = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    std::printf("%d\n", running ? 1 : 0);
    return 0;
  }
  if (command == L"client" && argc == 3) return Client(argv[2]);
  if (command == L"focused" && argc == 3) return Focused(argv[2]);
  if (command == L"fits" && argc == 3) return Fits(argv[2]);
  if (command == L"awareness" && argc == 3) return Awareness(argv[2]);
  std::fprintf(stderr, "usage: host FILE | child PARENT | close WINDOW | vanish HOST | resize WINDOW W H | "
                       "move WINDOW X Y | find TITLE | where TITLE CONTROL | rect TITLE | monitors | running | "
                       "client TITLE | focused TITLE | awareness TITLE | fits TITLE\n");
  return 2;
}
