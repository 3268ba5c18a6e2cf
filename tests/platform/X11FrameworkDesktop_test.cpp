#include "platform/x11/X11FrameworkDesktop.h"

// gtest before Xlib, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "TestEnvironment.h"

namespace fl {
namespace {

// The framework's window stands over part of a desktop window; the helper must
// give what lies beneath it, in the right place and colours, at any depth.
constexpr int kX = 50, kY = 30, kWidth = 64, kHeight = 48;
constexpr int kIconX = 30, kIconY = 20, kIconWidth = 40, kIconHeight = 30;

class X11FrameworkDesktopTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<test::XvfbServer>("320x240x" + std::to_string(GetParam()));
    ASSERT_TRUE(server_->Running()) << "Xvfb did not start";
    display_env_ = std::make_unique<test::ScopedEnv>("DISPLAY", server_->Display());
    home_env_ = std::make_unique<test::ScopedEnv>("HOME", home_.path());
    painter_ = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(painter_, nullptr);
    const Window root = DefaultRootWindow(painter_);
    desktop_ = Allocate(0x20, 0x80, 0xE0, root_pixel_);
    XSetWindowBackground(painter_, root, root_pixel_);
    XClearWindow(painter_, root);
    unsigned long pixel = 0;
    icon_ = Allocate(0xF0, 0xC0, 0x10, pixel);
    XMapWindow(painter_, XCreateSimpleWindow(painter_, root, kIconX, kIconY, kIconWidth, kIconHeight, 0, 0, pixel));
    Allocate(0x10, 0x10, 0x10, pixel);
    framework_ = XCreateSimpleWindow(painter_, root, kX, kY, kWidth, kHeight, 0, 0, pixel);
    XMapWindow(painter_, framework_);
    XSync(painter_, False);
  }
  void TearDown() override {
    if (painter_ != nullptr) XCloseDisplay(painter_);
  }

  void AllowDesktop(bool allowed) {
    std::ofstream(home_ / ".xscreensaver") << "grabDesktopImages:\t" << (allowed ? "True" : "False") << "\n";
  }

  std::uint32_t Allocate(int red, int green, int blue, unsigned long& pixel) {
    const std::uint32_t colour = test::AllocateColour(painter_, red, green, blue, pixel);
    EXPECT_NE(colour, 0u);
    return colour;
  }

  int MapState(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(painter_, window, &attributes);
    return attributes.map_state;
  }

  test::TempFolder home_;
  std::unique_ptr<test::XvfbServer> server_;
  std::unique_ptr<test::ScopedEnv> display_env_, home_env_;
  Display* painter_ = nullptr;
  Window framework_ = 0;
  unsigned long root_pixel_ = 0;
  std::uint32_t desktop_ = 0, icon_ = 0;
};

TEST_P(X11FrameworkDesktopTest, GivesWhatLiesBeneathTheWindowWhereTheUserAllowsIt) {
  AllowDesktop(true);
  X11FrameworkDesktop helper;
  std::optional<Picture> picture = helper.Take(framework_, {});
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, kWidth);
  ASSERT_EQ(picture->height, kHeight);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool onIcon = kX + x < kIconX + kIconWidth && kY + y < kIconY + kIconHeight;
      const std::uint32_t expected = onIcon ? icon_ : desktop_;
      if (picture->At(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << picture->At(x, y) << ", expected "
                      << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(MapState(framework_), IsViewable);
}

// The helper draws colour bars and exits with 0 where it may not or cannot
// grab the desktop: that is no desktop.
TEST_P(X11FrameworkDesktopTest, ColourBarsInsteadOfTheDesktopAreNoPicture) {
  X11FrameworkDesktop helper;
  AllowDesktop(false);
  EXPECT_FALSE(helper.Take(framework_, {}));
  AllowDesktop(true);
  // Inside another window the helper cannot look beneath.
  const Window inner = XCreateSimpleWindow(painter_, framework_, 0, 0, 20, 20, 0, 0, 0);
  XMapWindow(painter_, inner);
  XSync(painter_, False);
  EXPECT_FALSE(helper.Take(inner, {}));
  EXPECT_FALSE(helper.Take(0x1fffff00, {})) << "no such window";
}

// Stopped while it had the window unmapped to look beneath, the helper would
// leave the framework's window off the screen: it is put back.
TEST_P(X11FrameworkDesktopTest, AWindowTheStoppedHelperUnmappedIsMappedAgain) {
  AllowDesktop(true);
  X11FrameworkDesktop helper;
  bool sawUnmapped = false;
  EXPECT_FALSE(helper.Take(framework_, [&] { return sawUnmapped = MapState(framework_) == IsUnmapped; }));
  EXPECT_TRUE(sawUnmapped);
  EXPECT_EQ(MapState(framework_), IsViewable);
}

INSTANTIATE_TEST_SUITE_P(Depths, X11FrameworkDesktopTest, testing::Values(24, 16),
                         [](const testing::TestParamInfo<int>& depth) { return "Depth" + std::to_string(depth.param); });

}  // namespace
}  // namespace fl
