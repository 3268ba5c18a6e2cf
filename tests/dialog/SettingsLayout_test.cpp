/*
 * Checks what BuildSettingsWindow hands the fake window system and the plan list SettingsLayout
 * returns. The checks cover the window's size, placement, kind, owner and title, the order
 * controls are created in, that each control lies inside its holder, and the kind, range, caption,
 * tooltip and picture of chosen controls. A window that cannot be opened must leave no controls
 * recorded.
 */
#include <set>

#include "tests/dialog/DialogFixture.h"

namespace fl::test {
namespace {

using namespace settings_ids;

class SettingsLayoutTest : public DialogFixture {};

// Sane stored sizes pass through, while 0 by -5 and a width of 100000 fall back to 530 x 330. X
// and Y are set far off-screen to show the window is still centred, created hidden, a dialog, and
// owned by the handle given.
TEST_F(SettingsLayoutTest, WindowTakesStoredSizeButAlwaysCentredHiddenAndOwned) {
  struct Case {
    int width, height;
    int expectWidth, expectHeight;
  } cases[] = {
      {530, 330, 530, 330},
      {640, 400, 640, 400},
      {0, -5, 530, 330},          // hand-edited nonsense gives the laid-out size
      {100000, 330, 530, 330},
  };
  for (const Case& c : cases) {
    windows.windows.clear();
    Settings.Width = c.width;
    Settings.Height = c.height;
    Settings.X = -3000;
    Settings.Y = 99999;
    ASSERT_TRUE(BuildSettingsWindow(0x1234));
    const WindowPlan& plan = windows.windows.at(kWindow).plan;
    EXPECT_EQ(plan.clientWidth, c.expectWidth) << c.width;
    EXPECT_EQ(plan.clientHeight, c.expectHeight) << c.height;
    EXPECT_TRUE(plan.centred);
    EXPECT_FALSE(plan.shown);
    EXPECT_EQ(plan.kind, WindowKind::Dialog);
    EXPECT_EQ(plan.owner, 0x1234u);
    EXPECT_EQ(plan.title, "Frostlight Screensaver 2.0");
  }
}

// Each control's order indexes byOrder, so the vector lists ids in creation order, and at() throws
// on an order past the control count. Each tab page, 201 to 206, comes right before the controls
// on it.
TEST_F(SettingsLayoutTest, CreationOrderIsTheFocusOrder) {
  ASSERT_TRUE(BuildSettingsWindow(0));
  std::vector<int> byOrder(windows.windows.at(kWindow).controls.size());
  for (const auto& [id, control] : windows.windows.at(kWindow).controls) byOrder.at(control.order) = id;
  const std::vector<int> expected = {
      0,   99,  100, 101, 103, 104, 1,                                           // outside the panel
      201, 2,   3,   4,   5,   6,   7,  10, 11, 14, 15,                          // General
      202, 16,  17,  18,  19,  20,  21, 22, 23, 24, 25, 26, 27, 28, 29,          // Background
      203, 30,  31,  32,  33,  34,  35, 36, 37, 38, 39, 40, 41, 42, 43,          // Foreground
      204, 44,  45,  46,  47,  48,  49, 50, 51, 52,                              // Snowflakes
      205, 54,  55,  56,  57,  58,                                               // Wind
      206, 97,  98};                                                             // About
  EXPECT_EQ(byOrder, expected);
}

TEST_F(SettingsLayoutTest, EveryControlFitsInsideWhatHoldsIt) {
  // Ids must be unique, and tab pages need only sit on the tab control. Every other control must
  // have a positive size and lie within its page or the window.
  const std::vector<ControlPlan> plans = SettingsLayout();
  std::set<int> ids;
  for (const ControlPlan& plan : plans) {
    EXPECT_TRUE(ids.insert(plan.id).second) << "id used twice: " << plan.id;
    if (plan.kind == ControlKind::TabPage) {
      EXPECT_TRUE(plan.parentIsControl && plan.parent == kTabs) << plan.id;
      continue;
    }
    // Pages are the panel less its tabs; the window is 530 x 330.
    const bool onPage = plan.parentIsControl;
    const int width = onPage ? 380 : 530, height = onPage ? 240 : 330;
    const Rect& r = plan.rect;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width &&
                r.y + r.height <= height)
        << "control " << plan.id << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // Six pages follow kFirstPage, one for each tab in the focus order.
    if (onPage) {
      EXPECT_TRUE(plan.parent >= kFirstPage && plan.parent < kFirstPage + 6) << plan.id;
    }
  }
}

// Ranges and tick marks of the flake spin box and the track bars, then button kinds, tooltips,
// pictures and captions.
TEST_F(SettingsLayoutTest, KindsRangesCaptionsAndPictures) {
  ASSERT_TRUE(BuildSettingsWindow(0));
  struct Case {
    int id;
    ControlKind kind;
    int minimum, maximum;
    bool ticks;
  } ranged[] = {
      {kFlakes, ControlKind::SpinBox, 10, 2000, false}, {kRed, ControlKind::TrackBar, 0, 255, false},
      {kBlue, ControlKind::TrackBar, 0, 255, false},    {kFlakeType, ControlKind::TrackBar, 1, 8, true},
      {kFlakeSize, ControlKind::TrackBar, 5, 50, true}, {kSpeed, ControlKind::TrackBar, 1, 10, true},
  };
  for (const Case& c : ranged) {
    const ControlPlan& plan = Control(c.id).plan;
    EXPECT_EQ(plan.kind, c.kind) << c.id;
    EXPECT_EQ(plan.minimum, c.minimum) << c.id;
    EXPECT_EQ(plan.maximum, c.maximum) << c.id;
    EXPECT_EQ(plan.ticks, c.ticks) << c.id;
  }
  EXPECT_EQ(Control(kOk).plan.kind, ControlKind::DefaultButton);
  EXPECT_EQ(Control(kCancel).plan.kind, ControlKind::PushButton);
  EXPECT_EQ(Control(kHomePage).plan.tooltip, "Visit the Screensaver's Homepage");
  EXPECT_EQ(Control(kFeedback).plan.tooltip, "Send Feedback");
  EXPECT_EQ(Control(kUpdate).plan.tooltip, "Check For New Version");
  // Pictures set at build time, before any fill: the thumbnail starts at 12, the picture for flake
  // type 1.
  EXPECT_EQ(Control(kUpdate).image, 7);
  EXPECT_EQ(Control(kCustomFlakeBrowse).image, 11);
  EXPECT_EQ(Control(kFlakeThumbnail).image, 12);
  EXPECT_EQ(Control(6).plan.caption, "Number of Flakes:");
  EXPECT_EQ(Control(51).plan.caption, "Size:");
  EXPECT_EQ(Control(97).plan.caption, "Copyright, License and Credits");
  EXPECT_EQ(Control(kFirstPage + 3).plan.caption, "Snowflakes");
  // Each option starts its own radio group: the events clear the other one.
  EXPECT_TRUE(Control(kOriginalFlake).plan.groupStart);
  EXPECT_TRUE(Control(kCustomFlake).plan.groupStart);
  // kFirstPage + 1 is the second page, Background in the focus order.
  EXPECT_EQ(Control(kBlankFrame).plan.parent, kFirstPage + 1);
}

// With failOpen the fake refuses the window. BuildSettingsWindow returns false and records no
// window, so no controls are recorded.
TEST_F(SettingsLayoutTest, NoControlWhenTheWindowCannotBeMade) {
  windows.failOpen = true;
  EXPECT_FALSE(BuildSettingsWindow(0));
  EXPECT_TRUE(windows.windows.empty());
}

}  // namespace
}  // namespace fl::test
