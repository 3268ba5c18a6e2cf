/*
 * Tests how a run's window answers messages, first through AnswerRunMessage alone, then through
 * the DisplayWindow procedure feeding Win32Interruptions. The fixture supplies two windows that
 * are not the run's: a hidden 1x1 popup of this process, and the desktop window, which belongs to
 * another process. Each table case states whether the message is handled, with a result of 0, and
 * whether it ends the run.
 */
#include "platform/win32/display/RunWindowMessages.h"

#include <gtest/gtest.h>

#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/system/Win32Interruptions.h"

namespace fl {
namespace {

// A window of this process that is not the run's, and one of another process.
class OtherWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ours = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ours, nullptr);
    DWORD process = 0;
    // Fills process with the id of the process that owns the desktop window; if it were this
    // process, the other-program case would prove nothing.
    GetWindowThreadProcessId(theirs, &process);
    ASSERT_NE(process, GetCurrentProcessId()) << "the desktop window is expected to be another program's";
  }
  void TearDown() override { DestroyWindow(ours); }

  HWND ours = nullptr;
  HWND theirs = GetDesktopWindow();
};

TEST_F(OtherWindows, OnlyAnotherScreensaverIsRefusedAndOnlyAnUnseenRunEnds) {
  const auto lp = [](HWND window) { return reinterpret_cast<LPARAM>(window); };
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool handled;
    bool endsRun;
  } cases[] = {
      {"screensaver", WM_SYSCOMMAND, SC_SCREENSAVE, 0, true, false},
      {"screensaver, system bits", WM_SYSCOMMAND, SC_SCREENSAVE | 2, 0, true, false},
      {"monitor off", WM_SYSCOMMAND, SC_MONITORPOWER, 2, false, false},
      {"monitor low power, system bits", WM_SYSCOMMAND, SC_MONITORPOWER | 2, 1, false, false},
      {"close from the system menu", WM_SYSCOMMAND, SC_CLOSE, 0, false, false},
      {"close", WM_CLOSE, 0, 0, true, true},
      {"another program active", WM_ACTIVATEAPP, FALSE, 0, false, true},
      {"this program active", WM_ACTIVATEAPP, TRUE, 0, false, false},
      {"deactivated for another program's window", WM_ACTIVATE, WA_INACTIVE, lp(theirs), false, true},
      {"deactivated for another thread", WM_ACTIVATE, WA_INACTIVE, 0, false, true},
      {"deactivated for a window of ours", WM_ACTIVATE, WA_INACTIVE, lp(ours), false, false},
      {"activated", WM_ACTIVATE, WA_ACTIVE, lp(theirs), false, false},
      {"minimised", WM_SIZE, SIZE_MINIMIZED, 0, false, true},
      {"sized", WM_SIZE, SIZE_RESTORED, 0, false, false},
  };
  // The cases with | 2 set one of the four low bits of wParam, which the system uses internally,
  // so the command must be matched without them.
  for (const Case& c : cases) {
    const RunWindowAnswer answer = AnswerRunMessage(c.message, c.wParam, c.lParam);
    EXPECT_EQ(answer.handled, c.handled) << c.what;
    EXPECT_EQ(answer.endsRun, c.endsRun) << c.what;
    if (answer.handled) {
      EXPECT_EQ(answer.result, 0) << c.what;
    }
  }
}

// The display's own procedure acts on the answers: the first end request of a
// process stays, so this is one test.
TEST(DisplayWindowMessages, AnotherProgramTakingTheScreenEndsTheRunButTheDisplaysOwnEndDoesNot) {
  Win32Interruptions interruptions;
  // Catching starts before the window exists, so every end request the procedure raises is
  // recorded.
  interruptions.CatchEndRequests();
  DisplayWindow display;
  HWND window = display.Create(64, 48, "run");
  ASSERT_NE(window, nullptr);
  // SendMessageW runs the procedure before returning, so each check sees its effect; the refused
  // screensaver command answers 0.
  EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  // Deactivation in favour of the session window counts as a window of ours and must not end the
  // run.
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Win32Interruptions::SessionWindow()));
  display.Destroy();
  // Because the first end request stays, this check must come before any message that ends the
  // run.
  EXPECT_FALSE(interruptions.EndRequest()) << "ended by a window of ours, or by closing the display";

  // The same DisplayWindow is created again after Destroy, this time for the case that should end
  // the run.
  window = display.Create(64, 48, "run");
  ASSERT_NE(window, nullptr);
  SendMessageW(window, WM_ACTIVATEAPP, FALSE, 0);
  // The end request is now present and holds 0.
  EXPECT_EQ(interruptions.EndRequest(), 0);
}

}  // namespace
}  // namespace fl
