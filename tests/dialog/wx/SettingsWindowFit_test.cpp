// The settings window as the toolkit really lays it out: every control, on
// every page and in both background frames, filled with its real captions and
// entries, keeps to its rectangle and gets the room it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/SettingsBinding.h"
#include "dialog/SettingsIds.h"
#include "dialog/SettingsLayout.h"
#include "platform/Platform.h"
#include "platform/wx/WxWindows.h"
#include "process/Process.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"
#include "tests/fakes/FakeServices.h"
#include "tests/platform/wx/WxTestDisplay.h"

namespace fl::test {
namespace {

using namespace settings_ids;

// Formats a rectangle as "x,y widthxheight"; for example {10, 20, 100, 25} gives "10,20 100x25".
std::string Describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Each widget measured for the control must lie wholly inside the rectangle it was given and be
// allocated at least its minimum size. An empty result means the control was never measured, and
// the test fails at once.
void ExpectFits(WxWindows& windows, int control) {
  const std::vector<WxWindows::WidgetFit> fits = windows.Fit(kWindow, control);
  ASSERT_FALSE(fits.empty()) << "control " << control << " was not measured";
  for (const WxWindows::WidgetFit& fit : fits) {
    const Rect& given = fit.given;
    const Rect& got = fit.allocated;
    const std::string where = "control " + std::to_string(control) + " given " + Describe(given) + " allocated " +
                              Describe(got) + " minimum " + std::to_string(fit.minimumWidth) + "x" +
                              std::to_string(fit.minimumHeight);
    EXPECT_TRUE(got.x >= given.x && got.y >= given.y && got.x + got.width <= given.x + given.width &&
                got.y + got.height <= given.y + given.height)
        << where << ": leaves its rectangle";
    EXPECT_LE(fit.minimumWidth, got.width) << where << ": needs more width";
    EXPECT_LE(fit.minimumHeight, got.height) << where << ": needs more height";
  }
}

TEST(SettingsWindowFit, EveryControlKeepsToItsRectangle) {
  WxWindows& windows = TestWindows();
  // Sys() is copied here and restored at the end, so the real toolkit windows and fake displays do
  // not outlive the test.
  const Platform saved = Sys();
  FakeDisplays displays;
  displays.modes = {{1920, 1080, 32}, {1280, 1024, 32}, {1024, 768, 16}};
  Sys().windows = &windows;
  Sys().displays = &displays;
  BuildTextTable();
  DesktopMode = {1920, 1080, 32};
  Settings = DefaultSettings("/opt/frostlight/");
  Settings.flakes = 2000;  // the widest count
  ASSERT_TRUE(BuildSettingsWindow(0));
  FillSettingsWindow();

  const std::vector<ControlPlan> plans = SettingsLayout();
  // The background page twice: once with each of its two frames.
  struct Pass {
    int page;
    int background;
  } passes[] = {{0, -1}, {1, 3}, {1, 0}, {2, -1}, {3, -1}, {4, -1}, {5, -1}};
  for (const Pass& pass : passes) {
    SCOPED_TRACE("page " + std::to_string(pass.page) + " background " + std::to_string(pass.background));
    windows.SetState(kWindow, kTabs, pass.page);
    if (pass.background >= 0) {
      windows.SetState(kWindow, kBackground, pass.background);
      ApplyBackgroundRule();
    }
    windows.Settle(300);
    for (const ControlPlan& plan : plans) {
      if (plan.kind == ControlKind::TabPage) continue;
      // Controls parented by a control sit on a tab page numbered from kFirstPage, and those on
      // other pages are skipped. Controls parented by the window are measured on every pass.
      const bool onThisPage = plan.parentIsControl && plan.parent == kFirstPage + pass.page;
      if (plan.parentIsControl && !onThisPage) continue;
      // The hidden frame's controls are skipped by id range, which relies on each frame's controls
      // having consecutive ids.
      if (pass.background == 3 && plan.id >= kCustomImagesFrame && plan.id <= kBackgroundBrowse) continue;
      if (pass.background == 0 && plan.id >= kBlankFrame && plan.id <= kSwatchBox) continue;
      ExpectFits(windows, plan.id);
    }
  }
  windows.CloseWindow(kWindow);
  Sys() = saved;
}

}  // namespace
}  // namespace fl::test
