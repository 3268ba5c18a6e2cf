/*
 * Tests the preview shown inside another program's area. RunPreview opens a child window over the
 * given native window and shows the built-in preview picture in a single image box. It runs until
 * its window is asked to close, the area goes away or a quit arrives. PreviewTest installs a
 * platform table holding only the fake window service, gives kArea a parent entry in that fake,
 * and makes process ends throw ProcessEnded. Events are queued ahead of the run, and a callback on
 * a queued event captures the window's state at that moment.
 */
#include "saver/Preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/Platform.h"
#include "platform/picture/ImageRegistry.h"
#include "process/Process.h"
#include "saver/BuiltInImages.h"
#include "tests/fakes/FakeWindows.h"

namespace fl::test {
namespace {

struct ProcessEnded {};
[[noreturn]] void ThrowProcessEnded(int) { throw ProcessEnded{}; }

constexpr NativeWindow kArea = 0x2a00007;

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous table is saved so TearDown can restore it after this fixture's fake goes out of
    // scope.
    saved_ = Sys();
    Sys() = Platform{};
    Sys().windows = &windows;
    windows.parents[kArea] = 0x2a00001;
    SetExitFunction(ThrowProcessEnded);
    Images().Clear();
  }
  void TearDown() override {
    SetExitFunction(nullptr);
    Images().Clear();
    Sys() = saved_;
  }

  FakeWindows windows;

 private:
  Platform saved_;
};

TEST_F(PreviewTest, ShowsThePictureInAChildOverTheAreaUntilAskedToClose) {
  // Whatever image 1 held before, the preview shows the built-in picture.
  Images().RegisterPicture(PreviewImage, Picture{1, 1, {0xFF000000u}});
  std::optional<FakeWindow> shown;
  windows.Queue({EventKind::Pressed, PreviewWindow, 7});
  // The callback runs when the close event is delivered, so shown holds the window as it stood
  // before it was closed.
  windows.Queue({EventKind::Close, PreviewWindow, -1}, [&] { shown = windows.windows.at(PreviewWindow); });

  EXPECT_THROW(RunPreview(static_cast<std::int64_t>(kArea)), ProcessEnded);

  ASSERT_TRUE(shown.has_value());
  const WindowPlan& plan = shown->plan;
  EXPECT_EQ(plan.kind, WindowKind::Child);
  EXPECT_EQ(plan.owner, kArea);
  EXPECT_EQ(plan.title, "PreviewWindowClass");
  EXPECT_FALSE(plan.centred);
  EXPECT_EQ(plan.x, 0);
  EXPECT_EQ(plan.y, 0);
  // 0 x 0 asks for the area's own size.
  EXPECT_EQ(plan.clientWidth, 0);
  EXPECT_EQ(plan.clientHeight, 0);
  EXPECT_TRUE(shown->shown);

  ASSERT_EQ(shown->controls.size(), 1u);
  const FakeControl& box = shown->controls.at(PreviewImageBox);
  EXPECT_EQ(box.plan.kind, ControlKind::ImageBox);
  EXPECT_EQ(box.image, PreviewImage);
  EXPECT_EQ(box.plan.rect.x, 0);
  EXPECT_EQ(box.plan.rect.y, 0);
  const Picture* picture = Images().Find(PreviewImage);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 152);
  EXPECT_EQ(picture->height, 112);

  // The unrelated event did not end it; the close request closed the window first.
  EXPECT_EQ(windows.closed, std::vector<int>{PreviewWindow});
  // Every queued event was read, including the unrelated press.
  EXPECT_TRUE(windows.scripted.empty());
}

TEST_F(PreviewTest, TheAreaGoingAwayOrASignalEndsTheProcess) {
  for (EventKind end : {EventKind::Gone, EventKind::Quit}) {
    SCOPED_TRACE(static_cast<int>(end));
    windows.closed.clear();
    // Gone belongs to the preview window and Quit to no window (-1); either one ends the process
    // without closing the window first.
    windows.Queue({end, end == EventKind::Gone ? PreviewWindow : -1, -1});
    EXPECT_THROW(RunPreview(static_cast<std::int64_t>(kArea)), ProcessEnded);
    EXPECT_TRUE(windows.closed.empty());
  }
}

TEST_F(PreviewTest, NoUsableAreaShowsNothingAndReturns) {
  // A negative number must not wrap around into the id of a real window.
  windows.parents[static_cast<NativeWindow>(-1)] = 0;
  // Nor a number beyond 32 bits into the window its low half names.
  const std::int64_t wide = (std::int64_t{1} << 32) | static_cast<std::int64_t>(kArea);
  windows.parents[static_cast<NativeWindow>(wide)] = 0;
  // 0, -1, an id without a window, a number beyond 32 bits and the smallest int64 all return
  // without opening a window or ending the process.
  for (std::int64_t parent : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{12345}, wide,
                              std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(parent);
    windows.Queue({EventKind::Close, PreviewWindow, -1});
    EXPECT_NO_THROW(RunPreview(parent));
    EXPECT_TRUE(windows.windows.empty());
    // The close event queued for this case is never read, so it is dropped before the next case.
    windows.scripted.clear();
  }

  windows.started = false;  // no display
  EXPECT_NO_THROW(RunPreview(static_cast<std::int64_t>(kArea)));
  EXPECT_TRUE(windows.windows.empty());

  // Without any window service RunPreview also returns.
  Sys().windows = nullptr;
  EXPECT_NO_THROW(RunPreview(static_cast<std::int64_t>(kArea)));
}

}  // namespace
}  // namespace fl::test
