/*
 * Runs UninstallMode against fake windows and a fake shell, with the process exit replaced by a
 * throw so that each run returns to the test. Tests queue check-box clicks, Next presses and close
 * events. They then check the window that was built, whether the uninstall page was opened, and
 * that every queued event was consumed, or, without a window, left unread.
 */
#include "dialog/Uninstall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "process/Vendor.h"
#include "settings/TextTable.h"
#include "tests/fakes/FakeWindows.h"
#include "tests/settings/FakeServicesFixture.h"

namespace fl::test {
namespace {

// Thrown in place of exiting, so Run can catch the end of UninstallMode; the exit code is ignored.
struct ProcessEnded {};
[[noreturn]] void ThrowProcessEnded(int) { throw ProcessEnded{}; }

// Ids of the uninstall window, its check box and its Next button, used to find and address them in
// the fakes.
constexpr int kWindow = 3;
constexpr int kBox = 114;
constexpr int kNext = 115;

class UninstallTest : public FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    Sys().windows = &windows;
    Sys().shell = &shell;
    BuildTextTable();
    SetExitFunction(ThrowProcessEnded);
  }
  void TearDown() override {
    // Cleared so that later tests are not left with the throwing exit.
    SetExitFunction(nullptr);
    FakeServicesTest::TearDown();
  }

  // The user clicks the check box: it changes its state, then reports it.
  void ClickBox() {
    // The action runs before the Toggled event is returned, so UninstallMode sees the new state
    // when it handles the event; 1 - state flips between 0 and 1.
    windows.Queue({EventKind::Toggled, kWindow, kBox}, [this] {
      FakeControl* box = windows.Find(kWindow, kBox);
      ASSERT_NE(box, nullptr);
      box->state = 1 - box->state;
    });
  }
  void Press(int window, int control) { windows.Queue({EventKind::Pressed, window, control}); }

  void Run() {
    // UninstallMode must end through the exit function; returning normally fails the test.
    EXPECT_THROW(UninstallMode(), ProcessEnded);
  }

  FakeWindows windows;
  FakeShell shell;
};

TEST_F(UninstallTest, ShowsTheFarewellWindowWithTheBoxCheckedAndFocused) {
  FakeWindow seen;
  windows.Queue({EventKind::Close, kWindow, -1}, [&] { seen = windows.windows.at(kWindow); });
  Run();

  EXPECT_EQ(seen.plan.kind, WindowKind::Dialog);
  EXPECT_EQ(seen.plan.title, "Uninstall");
  EXPECT_EQ(seen.plan.clientWidth, 300);
  EXPECT_EQ(seen.plan.clientHeight, 100);
  EXPECT_TRUE(seen.plan.centred);
  EXPECT_EQ(seen.plan.owner, 0u);
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.focused);
  ASSERT_EQ(seen.controls.size(), 2u);
  const FakeControl& box = seen.controls.at(kBox);
  EXPECT_EQ(box.plan.kind, ControlKind::CheckBox);
  EXPECT_EQ((std::vector<int>{box.plan.rect.x, box.plan.rect.y, box.plan.rect.width, box.plan.rect.height}),
            (std::vector<int>{30, 20, 250, 20}));
  EXPECT_EQ(box.plan.caption, "Full Uninstall - Visit Uninstall Center");
  EXPECT_EQ(box.state, 1);
  const FakeControl& next = seen.controls.at(kNext);
  EXPECT_EQ(next.plan.kind, ControlKind::PushButton);
  EXPECT_EQ((std::vector<int>{next.plan.rect.x, next.plan.rect.y, next.plan.rect.width, next.plan.rect.height}),
            (std::vector<int>{200, 60, 80, 25}));
  EXPECT_EQ(next.plan.caption, "Next");
  EXPECT_EQ(windows.closed, std::vector<int>{kWindow});
}

// Only Next on window 3 with the box checked opens the page, and two clicks restore the check. A
// close event opens nothing, and Next from window 0 is ignored. An empty queue makes WaitEvent
// report Gone, which also ends the mode.
TEST_F(UninstallTest, OpensThePageOnlyForNextWithTheBoxChecked) {
  const std::string page = UninstallPageUrl();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"Next checked", [&] { Press(kWindow, kNext); }, {page}},
      {"Next cleared", [&] { ClickBox(); Press(kWindow, kNext); }, {}},
      {"box clicked twice, then Next", [&] { ClickBox(); ClickBox(); Press(kWindow, kNext); }, {page}},
      {"close box, box checked", [&] { windows.Queue({EventKind::Close, kWindow, -1}); }, {}},
      {"close box, box cleared", [&] { ClickBox(); windows.Queue({EventKind::Close, kWindow, -1}); }, {}},
      {"another window's Next is not ours", [&] { Press(0, kNext); windows.Queue({EventKind::Close, kWindow, -1}); },
       {}},
      {"the window vanished", [] {}, {}},
  };
  for (const Case& c : cases) {
    // Fresh fakes per case, so no event or window carries over.
    windows = FakeWindows{};
    shell.opened.clear();
    c.act();
    Run();
    EXPECT_EQ(shell.opened, c.opened) << c.what;
    EXPECT_TRUE(windows.scripted.empty()) << c.what << ": ended before the last event";
  }
}

TEST_F(UninstallTest, AClickOnTheBoxChangesNothingElse) {
  std::vector<FakeControl> after;
  ClickBox();
  windows.Queue({EventKind::Close, kWindow, -1}, [&] {
    for (const auto& [id, control] : windows.windows.at(kWindow).controls) after.push_back(control);
  });
  Run();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].state, 0);  // the box itself
  EXPECT_EQ(after[1].text, "Next");
  EXPECT_TRUE(after[1].enabled && after[1].shown);
  EXPECT_TRUE(shell.opened.empty());
}

// Covers both a display that never started and a window that fails to open. No window exists, the
// queued Next is never read and nothing is opened.
TEST_F(UninstallTest, EndsAtOnceWithoutADisplayOrAWindow) {
  for (bool display : {false, true}) {
    windows = FakeWindows{};
    windows.started = display;
    windows.failOpen = display;
    Press(kWindow, kNext);
    Run();
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_EQ(windows.scripted.size(), 1u) << "waited for events";
    EXPECT_TRUE(shell.opened.empty());
  }
}

}  // namespace
}  // namespace fl::test
