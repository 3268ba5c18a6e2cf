#include "platform/x11/OpenGlProbe.h"

#include <gtest/gtest.h>

#include "TestEnvironment.h"

// Last: Xlib's macros clash with gtest's names.
#include <X11/Xlib.h>

namespace fl {
namespace {

TEST(OpenGlChoice, OnlyASoftwareRasteriserOrNoOpenGlPicksSoftware) {
  struct Case {
    OpenGlFacts facts;
    bool software;
  } cases[] = {
      {{false, false, std::nullopt}, true},                         // no GLX at all
      {{true, false, std::nullopt}, true},                          // no DRI: Mesa falls back to swrast
      {{true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},     // DRI3 on a machine without GPU
      {{true, true, "softpipe"}, true},
      {{true, true, "Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
      {{true, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)"}, false},
      {{true, true, std::nullopt}, false},                          // a vendor driver, no Mesa query
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OnlySoftwareOpenGl(c.facts), c.software) << c.facts.renderer.value_or("(no name)");
  }
}

// Xvfb has GLX but no direct rendering: the probe says so without loading GL,
// over a connection of its own or the one it is given.
TEST(OpenGlProbe, ReadsTheServersExtensions) {
  test::XvfbServer withGlx("320x240x24");
  test::XvfbServer withoutGlx("320x240x24", {"-extension", "GLX"});
  ASSERT_TRUE(withGlx.Running() && withoutGlx.Running());
  {
    test::ScopedEnv display("DISPLAY", withGlx.Display());
    const OpenGlFacts facts = ProbeOpenGl();
    EXPECT_TRUE(facts.glx);
    EXPECT_FALSE(facts.directRendering);
    EXPECT_TRUE(OnlySoftwareOpenGl(facts));
    Display* connection = XOpenDisplay(nullptr);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(ProbeOpenGl(connection).glx);
    XCloseDisplay(connection);
  }
  {
    test::ScopedEnv display("DISPLAY", withoutGlx.Display());
    EXPECT_FALSE(ProbeOpenGl().glx);
  }
  test::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  EXPECT_FALSE(ProbeOpenGl().glx);
}

}  // namespace
}  // namespace fl
