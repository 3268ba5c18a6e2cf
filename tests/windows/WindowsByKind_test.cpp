/*
 * Tests that WindowsByKind hands each window id to the fake backend that made it: dialogs for
 * Dialog windows, children for Child windows owned by kHost. Controls, states and existence checks
 * follow the window's backend. Reopening an id as the other kind moves the window, and waiting for
 * events reads from the backend that holds open windows.
 */
#include "platform/WindowsByKind.h"

#include <gtest/gtest.h>

#include "tests/fakes/FakeWindows.h"

namespace fl::test {
namespace {

class WindowsByKindTest : public ::testing::Test {
 protected:
  // The host window is registered in the child backend with parent 0, so Child plans, whose owner
  // is kHost, have a known host.
  void SetUp() override { children.parents[kHost] = 0; }

  WindowPlan Plan(int id, WindowKind kind) {
    WindowPlan plan;
    plan.id = id;
    plan.kind = kind;
    plan.owner = kind == WindowKind::Child ? kHost : 0;
    return plan;
  }

  static constexpr NativeWindow kHost = 0x1200007;
  FakeWindows dialogs;
  FakeWindows children;
  WindowsByKind windows{dialogs, children};
};

TEST_F(WindowsByKindTest, EachWindowIsServedByTheBackendThatMadeIt) {
  ASSERT_TRUE(windows.OpenWindow(Plan(3, WindowKind::Dialog)));
  ASSERT_TRUE(windows.OpenWindow(Plan(1, WindowKind::Child)));
  ControlPlan box;
  box.id = 114;
  box.kind = ControlKind::CheckBox;
  EXPECT_TRUE(windows.AddControl(3, box));
  EXPECT_TRUE(windows.AddControl(1, box));
  windows.SetState(3, 114, 1);
  EXPECT_EQ(dialogs.State(3, 114), 1);
  // The state set on window 3 reaches only the dialog backend; the child window with the same
  // control id keeps 0.
  EXPECT_EQ(children.State(1, 114), 0);
  EXPECT_TRUE(dialogs.WindowExists(3) && !children.WindowExists(3));
  EXPECT_TRUE(children.WindowExists(1) && !dialogs.WindowExists(1));

  // The same id made as the other kind replaces the window.
  ASSERT_TRUE(windows.OpenWindow(Plan(3, WindowKind::Child)));
  EXPECT_FALSE(dialogs.WindowExists(3));
  EXPECT_TRUE(children.WindowExists(3));
}

TEST_F(WindowsByKindTest, WaitsOnTheBackendThatHoldsWindows) {
  // Both backends have events queued before any window opens, so which event comes back shows
  // which backend WaitEvent read from.
  dialogs.Queue({EventKind::Pressed, 3, 115});
  children.Queue({EventKind::Close, 1, -1});

  ASSERT_TRUE(windows.OpenWindow(Plan(1, WindowKind::Child)));
  EXPECT_EQ(windows.WaitEvent().kind, EventKind::Close);

  ASSERT_TRUE(windows.OpenWindow(Plan(3, WindowKind::Dialog)));
  EXPECT_EQ(windows.WaitEvent().kind, EventKind::Pressed);

  windows.CloseWindow(3);
  windows.CloseWindow(1);
  // With no window open on either backend, WaitEvent gives Gone.
  EXPECT_EQ(windows.WaitEvent().kind, EventKind::Gone);
}

}  // namespace
}  // namespace fl::test
