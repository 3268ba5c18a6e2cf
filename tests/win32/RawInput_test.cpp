// Key codes and the key and mouse state built from Raw Input reports; no
// device or window needed.
#include <gtest/gtest.h>

#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/display/RawInput.h"
#include "platform/win32/display/RawKeyCodes.h"

namespace fl {
namespace {

// The codes the SDL backend gives the same keys, so that both products read a
// key alike.
TEST(RawKeyCodes, KeysGetTheCodesOfTheSdlBackend) {
  struct Case {
    const char* key;
    RawKey raw;
    int pc;
  };
  const Case cases[] = {
      {"Escape", {0x01, false, false, VK_ESCAPE}, 1},
      {"F1", {0x3B, false, false, VK_F1}, 59},
      {"F12", {0x58, false, false, VK_F12}, 88},
      {"Enter", {0x1C, false, false, VK_RETURN}, 0x1C},
      {"keypad Enter", {0x1C, true, false, VK_RETURN}, 0x9C},
      {"right Ctrl", {0x1D, true, false, VK_CONTROL}, 0x9D},
      {"Up", {0x48, true, false, VK_UP}, 0xC8},
      {"Delete", {0x53, true, false, VK_DELETE}, 0xD3},
      {"left Windows", {0x5B, true, false, VK_LWIN}, 0xDB},
      {"Pause", {0x1D, false, true, VK_PAUSE}, 0xC5},
      {"Pause without E1", {0x45, false, false, VK_PAUSE}, 0xC5},
      {"Print Screen", {0x37, true, false, VK_SNAPSHOT}, 0xB7},
      {"Alt+Print Screen", {0x54, false, false, VK_SNAPSHOT}, 0xB7},
      {"Num Lock", {0x45, false, false, VK_NUMLOCK}, 0x45},
      {"Num Lock, extended", {0x45, true, false, VK_NUMLOCK}, 0x45},
      {"no scan code", {0x00, false, false, 0x07}, kSpareKeyCode},
      {"E0 7F", {0x7F, true, false, 0x07}, kSpareKeyCode},
  };
  for (const Case& c : cases) EXPECT_EQ(PcKeyCode(c.raw), c.pc) << c.key;
}

TEST(RawKeyCodes, FakeKeysAroundRealOnesAreDropped) {
  const RawKey fakes[] = {
      {0x2A, true, false, VK_SHIFT},  // before Print Screen and the extended keys with Shift
      {0x36, true, false, VK_SHIFT},
      {0x2A, false, false, 0xFF},
      {0x45, false, false, 0xFF},  // the tail of Pause
  };
  for (const RawKey& fake : fakes) EXPECT_FALSE(PcKeyCode(fake).has_value()) << fake.makeCode;
  EXPECT_EQ(PcKeyCode({0x2A, false, false, VK_SHIFT}), 0x2A);  // a real left Shift
}

TEST(RawKeyCodes, EveryReportReadsAsAKeyFromOneTo254) {
  for (unsigned code = 0; code < 0x100; ++code) {
    for (bool e0 : {false, true}) {
      const std::optional<std::uint8_t> pc = PcKeyCode({code, e0, false, 0x41});
      if (!pc) continue;
      EXPECT_GE(*pc, 1) << code;
      EXPECT_LE(*pc, 254) << code;
    }
  }
}

RAWINPUT KeyReport(USHORT makeCode, bool down, USHORT flags = 0, USHORT virtualKey = 0x41) {
  RAWINPUT report{};
  report.header.dwType = RIM_TYPEKEYBOARD;
  report.data.keyboard.MakeCode = makeCode;
  report.data.keyboard.Flags = static_cast<USHORT>(flags | (down ? RI_KEY_MAKE : RI_KEY_BREAK));
  report.data.keyboard.VKey = virtualKey;
  return report;
}

RAWINPUT MouseReport(LONG dx, LONG dy, SHORT wheel = 0, USHORT flags = MOUSE_MOVE_RELATIVE) {
  RAWINPUT report{};
  report.header.dwType = RIM_TYPEMOUSE;
  report.data.mouse.usFlags = flags;
  report.data.mouse.lLastX = dx;
  report.data.mouse.lLastY = dy;
  if (wheel != 0) {
    report.data.mouse.usButtonFlags = RI_MOUSE_WHEEL;
    report.data.mouse.usButtonData = static_cast<USHORT>(wheel);
  }
  return report;
}

class RawInputState : public ::testing::Test {
 protected:
  DisplayWindow window;
  RawInput input{window};
  KeyStates down{};
};

TEST_F(RawInputState, PressesBetweenReadsAreNotLost) {
  // A tap between two reads reads down once, then up.
  input.Handle(KeyReport(0x58, true));
  input.Handle(KeyReport(0x58, false));
  input.ReadKeys(down);
  EXPECT_TRUE(down[88]);
  input.ReadKeys(down);
  EXPECT_FALSE(down[88]);

  // A held key stays down, typematic repeats change nothing, one release frees it.
  input.Handle(KeyReport(0x01, true));
  input.Handle(KeyReport(0x01, true));
  input.ReadKeys(down);
  EXPECT_TRUE(down[1]);
  input.Handle(KeyReport(0x01, false));
  input.ReadKeys(down);
  EXPECT_FALSE(down[1]);
}

TEST_F(RawInputState, KeysSharingACodeReadUpOnlyWhenBothAreUp) {
  // Left Ctrl and right Ctrl differ; Print Screen and Alt+Print Screen share 0xB7.
  input.Handle(KeyReport(0x37, true, RI_KEY_E0));
  input.Handle(KeyReport(0x54, true));
  input.Handle(KeyReport(0x37, false, RI_KEY_E0));
  input.ReadKeys(down);
  EXPECT_TRUE(down[0xB7]);
  input.Handle(KeyReport(0x54, false));
  input.ReadKeys(down);
  EXPECT_FALSE(down[0xB7]);
}

TEST_F(RawInputState, AReleaseOfAKeyHeldBeforeCountsForNothing) {
  input.Handle(KeyReport(0x1C, false));
  input.ReadKeys(down);
  EXPECT_FALSE(down[0x1C]);
  input.Handle(KeyReport(0x1C, true));
  input.ReadKeys(down);
  EXPECT_TRUE(down[0x1C]);
}

TEST_F(RawInputState, MotionAddsUpUntilRead) {
  input.Handle(MouseReport(3, -2));
  input.Handle(MouseReport(40, 5));
  const MouseMotion first = input.ReadMouse();
  EXPECT_EQ(first.dx, 43);
  EXPECT_EQ(first.dy, 3);
  const MouseMotion second = input.ReadMouse();
  EXPECT_EQ(second.dx, 0);
  EXPECT_EQ(second.dy, 0);
}

TEST_F(RawInputState, WheelCountsWholeNotchesAndKeepsTheRest) {
  input.Handle(MouseReport(0, 0, -WHEEL_DELTA));
  EXPECT_EQ(input.ReadMouse().wheel, -1);
  // A fine wheel: three reports of 40 make one notch, over two reads.
  input.Handle(MouseReport(0, 0, 40));
  input.Handle(MouseReport(0, 0, 40));
  EXPECT_EQ(input.ReadMouse().wheel, 0);
  input.Handle(MouseReport(0, 0, 40));
  EXPECT_EQ(input.ReadMouse().wheel, 1);
}

TEST_F(RawInputState, AbsoluteReportsMoveByTheirSteps) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  ASSERT_GT(width, 0);
  // The first report only tells where the pointer is.
  input.Handle(MouseReport(0, 0, 0, MOUSE_MOVE_ABSOLUTE));
  EXPECT_EQ(input.ReadMouse().dx, 0);
  input.Handle(MouseReport(65535 / 2, 0, 0, MOUSE_MOVE_ABSOLUTE));
  EXPECT_NEAR(input.ReadMouse().dx, width / 2, 1);
}

}  // namespace
}  // namespace fl
