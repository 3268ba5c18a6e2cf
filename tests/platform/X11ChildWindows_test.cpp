/*
 * Tests X11ChildWindows against a private Xvfb server, with a second Xlib connection, panel_,
 * playing the client that owns the preview area. Each test makes areas through that connection,
 * opens the program's window 1 inside one with OpenChild, and then inspects the result from the
 * panel's side: geometry and parent, pixels read back with XGetImage, and child counts from
 * XQueryTree. The fixture sets DISPLAY before constructing windows_. TearDown releases the windows
 * before closing panel_ and clears the image registry, so a picture registered by one test does
 * not reach the next.
 */
#include "platform/x11/X11ChildWindows.h"

// gtest before Xlib, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "TestEnvironment.h"
#include "platform/picture/ImageRegistry.h"

namespace fl {
namespace {

// Colour the program's windows get through the constructor's callback. Pixels of the child that no
// picture covers must read back as this colour, and translucent picture pixels blend toward it.
constexpr std::uint32_t kFace = 0x336699;
// Registry id under which the test picture is stored, and by which the image box control refers to
// it.
constexpr int kPicture = 42;

// Polls a condition that depends on another client's requests reaching the server.
bool Eventually(const std::function<bool()>& condition) {
  // The deadline is ten seconds on the steady clock, so wall-clock changes do not affect it.
  // Polling every 10 ms gives at most about a thousand tries before returning false.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The program's windows on one side, on the other a client standing in for the
// control panel that owns the preview area.
class X11ChildWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Depth 24 so that a pixel read back and masked to 0xRRGGBB can be compared with kFace
    // directly.
    server_ = std::make_unique<test::XvfbServer>("320x240x24");
    ASSERT_TRUE(server_->Running()) << "Xvfb did not start";
    // DISPLAY is set before windows_ is constructed, so any connection the class opens from the
    // environment reaches this server.
    display_env_ = std::make_unique<test::ScopedEnv>("DISPLAY", server_->Display());
    panel_ = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(panel_, nullptr);
    windows_ = std::make_unique<X11ChildWindows>([] { return kFace; });
  }
  void TearDown() override {
    // The program's windows are released first, while panel_ and the server are still up.
    windows_.reset();
    if (panel_ != nullptr) XCloseDisplay(panel_);
    Images().Clear();
  }

  Window Area(int width, int height) {
    // A borderless top-level window. XSync makes sure its creation and map requests have reached
    // the server before its id is passed to the other connection.
    const Window area = XCreateSimpleWindow(panel_, DefaultRootWindow(panel_), 10, 10, width, height, 0, 0, 0);
    XMapWindow(panel_, area);
    XSync(panel_, False);
    return area;
  }
  // Asks for window 1 as a shown, uncentred child of owner; the result is whether OpenWindow
  // accepted that owner.
  bool OpenChild(NativeWindow owner) {
    WindowPlan plan;
    plan.id = 1;
    plan.kind = WindowKind::Child;
    plan.title = "PreviewWindowClass";
    plan.centred = false;
    plan.shown = true;
    plan.owner = owner;
    return windows_->OpenWindow(plan);
  }
  // Sends the WM_DELETE_WINDOW client message a window manager would send. With an empty event
  // mask, XSendEvent delivers it to the client that created the window.
  void SendClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(panel_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(panel_, "WM_DELETE_WINDOW", False));
    XSendEvent(panel_, window, False, NoEventMask, &event);
    XSync(panel_, False);
  }
  std::uint32_t PixelAt(Window window, int x, int y) {
    XImage* image = XGetImage(panel_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // 0xFFFFFFFF cannot equal any masked pixel, so a failed read never matches an expected colour.
    if (image == nullptr) return 0xFFFFFFFF;
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel & 0xFFFFFF;
  }
  int ChildCount(Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Only direct children are counted; the list itself is freed because only its length is
    // needed.
    XQueryTree(panel_, window, &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    return static_cast<int>(count);
  }

  std::unique_ptr<test::XvfbServer> server_;
  std::unique_ptr<test::ScopedEnv> display_env_;
  Display* panel_ = nullptr;
  std::unique_ptr<X11ChildWindows> windows_;
};

TEST_F(X11ChildWindowsTest, ChildFillsTheAreaShowsThePictureAndFollowsTheAreaSize) {
  // The child must sit at 0,0 with the area's full size, have no border, and report the area as
  // its parent.
  const Window area = Area(200, 100);
  ASSERT_TRUE(OpenChild(area));
  const Window child = windows_->NativeId(1);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(panel_, child, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, 200);
  EXPECT_EQ(attributes.height, 100);
  EXPECT_EQ(attributes.border_width, 0);
  EXPECT_EQ(windows_->ParentOf(child), area);

  // Red on the left, half-transparent white on the right: see-through parts
  // blend with the background colour.
  Picture picture{4, 2, {0xFFFF0000, 0xFFFF0000, 0x80FFFFFF, 0x80FFFFFF, 0xFFFF0000, 0xFFFF0000, 0x80FFFFFF,
                         0x80FFFFFF},
                  true};
  Images().RegisterPicture(kPicture, picture);
  ControlPlan box;
  box.id = 1;
  box.kind = ControlKind::ImageBox;
  // A zero width and height leave the box at the picture's own 4x2 size at 5,7, as the pixel
  // checks below show: x 5 to 8 and y 7 to 8 hold the picture, while x 4 and x 9 show kFace.
  box.rect = {5, 7, 0, 0};
  box.image = kPicture;
  ASSERT_TRUE(windows_->AddControl(1, box));
  // A second control on window 1, here a push button, is expected to be refused.
  EXPECT_FALSE(windows_->AddControl(1, ControlPlan{.id = 2, .kind = ControlKind::PushButton}));

  // The area is resized while nothing waits for events. The close message then makes WaitEvent
  // return, and the child's new size is polled afterwards.
  XResizeWindow(panel_, area, 260, 130);
  SendClose(child);
  // The close arrives as a Close event for plan id 1, but the window stays open; the pixel checks
  // below still read it until CloseWindow.
  const WindowEvent event = windows_->WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Close);
  EXPECT_EQ(event.window, 1);

  EXPECT_TRUE(Eventually([&] {
    return XGetWindowAttributes(panel_, child, &attributes) && attributes.width == 260 && attributes.height == 130;
  }));
  EXPECT_TRUE(Eventually([&] { return PixelAt(child, 5, 7) == 0xFF0000; }));
  EXPECT_EQ(PixelAt(child, 6, 8), 0xFF0000u);
  const std::uint32_t blended = PixelAt(child, 7, 7);
  // Alpha 0x80 is 128 of 255 white over kFace. Red gives (255*128 + 51*127)/255 = 153 and blue
  // gives (255*128 + 153*127)/255 = 204, each within one for rounding.
  EXPECT_NEAR(static_cast<int>(blended >> 16), (0xFF * 128 + 0x33 * 127) / 255, 1);
  EXPECT_NEAR(static_cast<int>(blended & 0xFF), (0xFF * 128 + 0x99 * 127) / 255, 1);
  EXPECT_EQ(PixelAt(child, 4, 7), kFace);
  EXPECT_EQ(PixelAt(child, 9, 7), kFace);
  // 255,125 lies only in the part the child gained when it grew to 260x130, so that new part must
  // be painted with the face colour too.
  EXPECT_EQ(PixelAt(child, 255, 125), kFace);

  windows_->CloseWindow(1);
  EXPECT_FALSE(windows_->WindowExists(1));
  // Closing must destroy the X child, not just forget it, so the area ends up with no children.
  EXPECT_TRUE(Eventually([&] { return ChildCount(area) == 0; }));
}

TEST_F(X11ChildWindowsTest, HostileOwnersAreRefusedAndLeaveNothingBehind) {
  // Every owner in the list must be refused, and after each refusal window 1 must not exist and
  // NativeId must report 0.
  const Window area = Area(50, 40);
  const Window gone = Area(50, 40);
  // gone once named a window and names nothing now.
  XDestroyWindow(panel_, gone);
  const Window inputOnly =
      XCreateWindow(panel_, DefaultRootWindow(panel_), 0, 0, 10, 10, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
  // The pixmap uses the screen's default depth, so it is a valid drawable that is not a window.
  const Pixmap pixmap = XCreatePixmap(panel_, area, 8, 8, static_cast<unsigned>(DefaultDepth(panel_, 0)));
  XSync(panel_, False);
  const Window root = DefaultRootWindow(panel_);
  // Root children counted before the attempts, so a refused owner that left a stray top-level
  // window would show up below.
  const int rootChildren = ChildCount(root);

  const struct {
    const char* name;
    NativeWindow owner;
  } kOwners[] = {
      {"none", 0},
      {"a real window's id beyond 32 bits", (NativeWindow{1} << 32) | area},
      {"the largest number", std::numeric_limits<NativeWindow>::max()},
      {"the root window", root},
      {"a destroyed window", gone},
      {"an input-only window", inputOnly},
      {"a pixmap", pixmap},
      {"a number naming nothing", 0x1FFFFFFF},
  };
  for (const auto& owner : kOwners) {
    // Tags any failure in this pass with the owner's name.
    SCOPED_TRACE(owner.name);
    EXPECT_FALSE(OpenChild(owner.owner));
    EXPECT_FALSE(windows_->WindowExists(1));
    EXPECT_EQ(windows_->NativeId(1), 0u);
  }
  EXPECT_EQ(ChildCount(root), rootChildren);
  EXPECT_EQ(ChildCount(area), 0);
  EXPECT_FALSE(windows_->IsWindow(gone));
  // An id with the area's low 32 bits but a higher bit set must not be taken for the area, so the
  // check does not truncate the id to 32 bits.
  EXPECT_FALSE(windows_->IsWindow((NativeWindow{1} << 32) | area));
  EXPECT_TRUE(windows_->IsWindow(area));
  // The refused requests left no error waiting for the next good one.
  EXPECT_TRUE(OpenChild(area));
  EXPECT_EQ(ChildCount(area), 1);
  XFreePixmap(panel_, pixmap);
}

TEST_F(X11ChildWindowsTest, TheAreaDestroyedEndsTheWindowAndASignalIsAQuitEvent) {
  // Destroying the area from the panel side must end window 1 with a Gone event.
  const Window area = Area(80, 60);
  ASSERT_TRUE(OpenChild(area));
  XDestroyWindow(panel_, area);
  XSync(panel_, False);
  WindowEvent event = windows_->WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Gone);
  EXPECT_EQ(event.window, 1);
  EXPECT_FALSE(windows_->WindowExists(1));
  EXPECT_EQ(windows_->WaitEvent().kind, EventKind::Gone) << "no window is left to wait for";

  ASSERT_TRUE(OpenChild(Area(80, 60)));
  // Each raised signal must come back from WaitEvent as a Quit event instead of ending the
  // process, and window 1 must still exist afterwards.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    raise(signal);
    event = windows_->WaitEvent();
    EXPECT_EQ(event.kind, EventKind::Quit);
    EXPECT_TRUE(windows_->WindowExists(1));
  }
}

}  // namespace
}  // namespace fl
