#include "platform/ModeChoice.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// Listed as SDL lists them: per size, the highest refresh rate first.
const std::vector<ModeOption> kModes = {
    {1920, 1080, 32, 144}, {1920, 1080, 32, 120}, {1920, 1080, 32, 60}, {1920, 1080, 16, 60},
    {1280, 720, 32, 144},  {1280, 720, 32, 75},   {1280, 720, 32, 45},  {800, 600, 16, 72},
    {800, 600, 16, 56},
};

// The snow moves per frame: the fastest rate would make it fall at 2.4 times
// the speed the user knows from the desktop.
TEST(ChooseMode, KeepsTheDesktopRateElseTheRateNearestTheUsualOne) {
  struct Case {
    const char* name;
    int width, height, depth;
    ModeOption desktop;
    int expected;
  } cases[] = {
      {"desktop size at the desktop's 60 Hz", 1920, 1080, 32, {1920, 1080, 32, 60}, 2},
      {"desktop size at the desktop's 120 Hz", 1920, 1080, 24, {1920, 1080, 32, 120}, 1},
      {"desktop rate unknown", 1920, 1080, 32, {1920, 1080, 32, 0}, 2},
      {"desktop size, asked depth only at 60 Hz", 1920, 1080, 16, {1920, 1080, 32, 144}, 3},
      {"another size: nearest 60 Hz, lower of a tie", 1280, 720, 32, {1920, 1080, 32, 144}, 6},
      {"another size without the asked depth", 800, 600, 32, {1920, 1080, 32, 60}, 8},
      {"a size the display lacks", 1024, 768, 32, {1920, 1080, 32, 60}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMode(kModes, c.width, c.height, c.depth, c.desktop), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace fl
