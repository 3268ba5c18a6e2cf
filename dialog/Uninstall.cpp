/*
 * Shows a small dialog that offers to open the vendor's uninstall page, then ends the process
 * whatever the answer. UninstallMode starts the window service, builds window 3 with a checked box
 * and a Next button, and waits in AskToVisit. It closes the window before it opens the page.
 * EndProcess also runs when no window service exists or no window can be shown.
 */
#include "dialog/Uninstall.h"

#include "platform/Platform.h"
#include "platform/Windows.h"
#include "process/Process.h"
#include "process/Vendor.h"
#include "settings/TextTable.h"

namespace fl {
namespace {

constexpr int kWindow = 3;
constexpr int kVisitBox = 114;
constexpr int kNext = 115;

// Every caption comes from the "Uninstall" section of the text table.
ControlPlan Control(int id, ControlKind kind, Rect rect, const char* captionKey) {
  ControlPlan control;
  control.id = id;
  control.kind = kind;
  control.rect = rect;
  control.caption = GetText("Uninstall", captionKey);
  return control;
}

bool BuildWindow(Windows& windows) {
  WindowPlan window;
  window.id = kWindow;
  window.title = GetText("Uninstall", "Title");
  window.clientWidth = 300;
  window.clientHeight = 100;
  window.centred = true;
  window.shown = true;
  if (!windows.OpenWindow(window)) return false;

  windows.AddControl(kWindow, Control(kVisitBox, ControlKind::CheckBox, {30, 20, 250, 20}, "Uninstall Text"));
  // The box starts checked, so pressing Next without touching it opens the page.
  windows.SetState(kWindow, kVisitBox, 1);
  windows.AddControl(kWindow, Control(kNext, ControlKind::PushButton, {200, 60, 80, 25}, "Next"));

  windows.FocusWindow(kWindow);
  return true;
}

// Waits until Next (true: open the page) or the end of the window (false).
bool AskToVisit(Windows& windows) {
  for (;;) {
    const WindowEvent event = windows.WaitEvent();
    // Quit names no window, so it and Gone end the wait before events of other windows are
    // skipped.
    if (event.kind == EventKind::Gone || event.kind == EventKind::Quit) return false;
    if (event.window != kWindow) continue;
    if (event.kind == EventKind::Close) return false;
    if (event.kind == EventKind::Pressed && event.control == kNext) {
      // An unchecked box at Next ends the wait without opening the page.
      return windows.State(kWindow, kVisitBox) == 1;
    }
  }
}

}  // namespace

void UninstallMode() {
  Windows* windows = Sys().windows;
  if (windows && windows->Start() && BuildWindow(*windows)) {
    const bool visit = AskToVisit(*windows);
    windows->CloseWindow(kWindow);
    if (visit) OpenWithShell(UninstallPageUrl());
  }
  EndProcess();
}

}  // namespace fl
