/*
 * Runs the settings window from start to close. SettingsMode starts the window service, builds the
 * window hidden, starts the network, fills and shows the window, then loops on events until the
 * window is done and closes it. RunEvents passes each event of window 0 to HandleControl, which
 * dispatches by control id and event kind to the binding's rules, the picture requesters, shell
 * opens and the update check. OK ends the loop only once ConfirmSettings has validated and saved.
 */
#include "dialog/SettingsMode.h"

#include <string>

#include "dialog/PictureRequester.h"
#include "dialog/SettingsBinding.h"
#include "dialog/SettingsLayout.h"
#include "dialog/SettingsWindow.h"
#include "process/Process.h"
#include "process/Vendor.h"
#include "settings/IniFile.h"
#include "settings/Messages.h"
#include "settings/TextTable.h"
#include "update/HttpFetch.h"
#include "update/UpdateCheck.h"

namespace fl {
namespace {

using namespace settings_ids;
using namespace settings_window;

constexpr int kFewestFlakes = 10;
constexpr int kMostFlakes = 2000;

// The count put in is selected: the user, typing on, replaces it rather than
// writing digits in front of it.
void SetFlakeCount(int count) {
  SetState(kFlakes, count);
  SetText(kFlakes, std::to_string(count));
  SelectText(kFlakes);
}

// Option buttons 45 and 48 sit in separate radio groups: selecting one clears
// the other here.
void SelectFlakeSource(int selected, int other) {
  SetState(selected, 1);
  SetState(other, 0);
  ApplySnowflakeSourceRule();
}

// The busy pointer shows while the fetch blocks the window, not over the message.
void CheckForUpdateBusy() {
  Windows* windows = Service();
  windows->SetBusy(true);
  const int newest = FetchNewestVersion();
  windows->SetBusy(false);
  ReportNewestVersion(newest);
}

std::string FeedbackMail() { return "mailto:" + SupportMail() + "?subject=" + AppTitle() + " Feedback"; }

// Reacts to one event of a control; false when the window is done.
bool HandleControl(const WindowEvent& event) {
  const bool pressed = event.kind == EventKind::Pressed;
  const bool changed = event.kind == EventKind::Changed;
  const bool toggled = event.kind == EventKind::Toggled;
  // Events of other kinds for a control are ignored, such as a Pressed on the flake count.
  switch (event.control) {
    case kFlakes:
      if (changed) CorrectFlakeCount();
      break;
    case kBackground:
      if (changed) ApplyBackgroundRule();
      break;
    case kRed:
    case kGreen:
    case kBlue:
      if (changed) ApplySwatchRule();
      break;
    case kForeground:
    case kForegroundTxt:
      if (toggled) ApplyForegroundRule();
      break;
    case kOriginalFlake:
      if (toggled) SelectFlakeSource(kOriginalFlake, kCustomFlake);
      break;
    case kCustomFlake:
      if (toggled) SelectFlakeSource(kCustomFlake, kOriginalFlake);
      break;
    case kFlakeType:
      if (changed) ApplyPreviewRule();
      break;
    case kBackgroundBrowse:
      if (pressed) RequestPicture(kBackgroundImage, kBackgroundPattern);
      break;
    case kForegroundBrowse:
      if (pressed) RequestPicture(kForegroundImage, kForegroundPattern);
      break;
    case kCustomFlakeBrowse:
      if (pressed) RequestPicture(kCustomFlakeImage, kSnowflakePattern);
      break;
    case kHomePage:
      if (pressed) OpenWithShell(HomePageUrl());
      break;
    case kFeedback:
      if (pressed) OpenWithShell(FeedbackMail());
      break;
    case kUpdate:
      if (pressed) CheckForUpdateBusy();
      break;
    case kOk:
      // A failed check keeps the window open, with its error messages shown.
      if (pressed && ConfirmSettings()) return false;
      break;
    case kCancel:
      if (pressed) return false;
      break;
    default:
      break;
  }
  return true;
}

void RunEvents(Windows& windows) {
  for (;;) {
    const WindowEvent event = windows.WaitEvent();
    switch (event.kind) {
      case EventKind::Quit:
      case EventKind::Gone:
        return;
      case EventKind::Close:
        if (event.window == kWindow) return;
        break;
      case EventKind::None:
        break;
      default:
        // Events of any other window are skipped; a false from HandleControl ends the loop.
        if (event.window == kWindow && !HandleControl(event)) return;
        break;
    }
  }
}

}  // namespace

NativeWindow SettingsOwner(NativeWindow named) {
  Windows* windows = Service();
  // A nonzero named value must pass IsWindowNumber, and its parent becomes the owner; zero asks
  // the service for an unnamed owner.
  if (!windows || (named != 0 && !IsWindowNumber(static_cast<std::int64_t>(named)))) return 0;
  const NativeWindow owner = named != 0 ? windows->ParentOf(named) : windows->UnnamedOwner();
  // An owner that is no longer a window gives 0, so the dialog opens without one.
  return owner != 0 && windows->IsWindow(owner) ? owner : 0;
}

void SettingsMode(NativeWindow owner) {
  Windows* windows = Service();
  if (!windows || !windows->Start()) return;
  // A failed build returns before the network starts or anything is filled.
  if (!BuildSettingsWindow(owner)) return;
  StartNetwork();
  FillSettingsWindow();
  windows->FocusWindow(kWindow);
  RunEvents(*windows);
  // Closing gives the owner its input and the focus back.
  windows->CloseWindow(kWindow);
}

void CorrectFlakeCount() {
  const int typed = LeadingInteger(Text(kFlakes));
  // A text read as 0 becomes 10, and one over 2000 becomes 2000, both selected. Values 1 to 9 are
  // kept so typing "1" on the way to "150" is not overwritten; ConfirmSettings raises a count left
  // below 10.
  if (typed == 0) {
    SetFlakeCount(kFewestFlakes);
  } else if (typed > kMostFlakes) {
    SetFlakeCount(kMostFlakes);
  } else {
    SetState(kFlakes, typed);
  }
}

bool ConfirmSettings() {
  struct Required {
    bool needed;
    int field;
    const char* message;
  };
  const Required required[] = {
      {State(kBackground) == 0, kBackgroundImage, "No custom images"},
      {State(kForeground) != 0, kForegroundImage, "Invalid foreground image"},
      {State(kForegroundTxt) != 0, kForegroundText, "Invalid foreground text"},
      {State(kCustomFlake) != 0, kCustomFlakeImage, "Invalid snowflake image"},
  };
  bool valid = true;
  // Every empty required field shows its own message rather than stopping at the first. For
  // example, Custom Images with no path and Custom Snowflake with no path give two messages and
  // false.
  for (const Required& r : required) {
    if (r.needed && TrimmedText(r.field).empty()) {
      ShowError(GetText("Msg", r.message));
      valid = false;
    }
  }
  // The count is raised to 10 even when validation fails, so the still-open window shows a usable
  // count.
  if (State(kFlakes) < kFewestFlakes || LeadingInteger(Text(kFlakes)) < kFewestFlakes) SetFlakeCount(kFewestFlakes);
  if (!valid) return false;
  WriteBackAndSave();
  return true;
}

}  // namespace fl
