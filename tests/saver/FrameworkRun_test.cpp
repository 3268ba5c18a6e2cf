#include "saver/FrameworkRun.h"

#include <gtest/gtest.h>

#include "settings/Settings.h"

namespace fl {
namespace {

// Out-of-range values from a framework's command line get the nearest value
// the settings window offers; what was not given stays as loaded.
TEST(FrameworkRun, OverridesAreClampedToTheOfferedRanges) {
  Settings = SettingsRecord{};
  Settings.speed = 4;
  ApplyOverrides({.flakes = 5000, .flakesize = 1, .wind = -2, .speed = std::nullopt, .background = 3});
  EXPECT_EQ(Settings.flakes, 2000);
  EXPECT_EQ(Settings.flakesize, 5);
  EXPECT_EQ(Settings.wind, 0);
  EXPECT_EQ(Settings.speed, 4);
  EXPECT_EQ(Settings.background, 3);
  ApplyOverrides({.flakes = 10, .speed = 99, .background = 300});
  EXPECT_EQ(Settings.flakes, 10);
  EXPECT_EQ(Settings.speed, 10);
  EXPECT_EQ(Settings.background, 3);
}

}  // namespace
}  // namespace fl
