#include "platform/win32/system/Win32Interruptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fl {
namespace {

// The requests are the process's own, and the first one caught stays: each
// test needs a process of its own (as ctest runs them) or runs first.
TEST(Win32Interruptions, TheSessionsEndBecomesARequestOnlyOnceCaught) {
  Win32Interruptions interruptions;
  LRESULT result = -1;
  EXPECT_FALSE(HandleSessionEnd(WM_PAINT, 0, result));
  ASSERT_TRUE(HandleSessionEnd(WM_QUERYENDSESSION, 0, result));
  EXPECT_EQ(result, TRUE) << "the session may always end";
  EXPECT_FALSE(interruptions.EndRequest()) << "not caught yet";

  interruptions.CatchEndRequests();
  ASSERT_TRUE(HandleSessionEnd(WM_ENDSESSION, FALSE, result));
  EXPECT_FALSE(interruptions.EndRequest()) << "a session end that was called off";
  ASSERT_TRUE(HandleSessionEnd(WM_QUERYENDSESSION, 0, result));
  EXPECT_EQ(result, TRUE);
  EXPECT_EQ(interruptions.EndRequest(), 0);
}

// The system may end the process as soon as WM_ENDSESSION returns, so the run's
// clean-up cannot wait for the frame loop: it is done there, whatever loop (a
// message box's) dispatched it.
TEST(Win32Interruptions, TheSessionsEndReachesTheHiddenWindowWhichUndoesTheRunAndEnds) {
  EXPECT_EXIT(
      {
        Win32Interruptions caught;
        caught.OnDisplayLost([] {
          std::fputs("captures removed\n", stderr);
          std::fflush(stderr);
        });
        caught.CatchEndRequests();
        HWND session = Win32Interruptions::SessionWindow();
        if (!session || (GetWindowLongPtrW(session, GWL_STYLE) & WS_CHILD)) std::exit(2);
        SendMessageW(session, WM_CLOSE, 0, 0);
        if (caught.EndRequest() != 0) std::exit(3);
        if (SendMessageW(session, WM_QUERYENDSESSION, 0, 0) != TRUE) std::exit(4);
        SendMessageW(session, WM_ENDSESSION, TRUE, 0);
        std::exit(5);
      },
      testing::ExitedWithCode(0), "captures removed");
}

// In a process of its own, with a console of its own: Ctrl+C reaches every
// process of a console, and a test run may have none.
TEST(Win32Interruptions, CtrlCIsARequestWithWindowsOwnExitCode) {
  EXPECT_EXIT(
      {
        FreeConsole();
        if (!AllocConsole()) std::exit(2);
        Win32Interruptions caught;
        caught.CatchEndRequests();
        if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) std::exit(3);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!caught.EndRequest() && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::exit(caught.EndRequest() == static_cast<int>(0xC000013Au) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fl
