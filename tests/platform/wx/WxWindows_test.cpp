// The toolkit backend's own behaviour under a private Xvfb (no window
// manager): what setters and getters do per kind, radio groups, combo
// entries, replaced pages, the spin box arrows, owned windows' X11 hints and
// questions about foreign windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/wx/WxWindows.h"
#include "tests/platform/wx/ControlGallery.h"
#include "tests/platform/wx/WxTestDisplay.h"
// Last: Xlib's macros (None, Bool) clash with names above.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace fl::test {
namespace {

constexpr int W = kGalleryWindow;

// Each test gets a freshly built gallery and its own Xlib connection to the private display. That
// connection reads native window properties and turns window coordinates into screen coordinates.
class WxWindowsTest : public ::testing::Test {
 protected:
  // BuildGallery runs on the one shared backend each time, which relies on the previous TearDown
  // having closed the gallery.
  void SetUp() override {
    ASSERT_TRUE(BuildGallery(windows));
    x_ = XOpenDisplay(TestDisplayName());
    ASSERT_NE(x_, nullptr);
  }
  void TearDown() override {
    windows.CloseWindow(W);
    windows.CloseWindow(kOwned);
    // What a test left queued must not reach the next one.
    windows.Settle(50);
    // With both windows closed, WaitEvent answers Gone once the queue is empty, and every event
    // before that is dropped.
    while (windows.WaitEvent().kind != EventKind::Gone) {
    }
    if (x_) XCloseDisplay(x_);
  }

  // The next event, or Gone once the gallery is closed with nothing queued.
  WindowEvent NextAfterClosing() {
    // Closing first makes an empty queue answer Gone instead of blocking, so a test can check that
    // nothing was queued.
    windows.CloseWindow(W);
    return windows.WaitEvent();
  }

  // Where a control part's centre is on the screen, plus an offset.
  std::pair<int, int> ScreenPoint(int control, std::size_t part, int dy = 0) {
    // Fit lists the control's parts with rectangles relative to the gallery's native window, which
    // XTranslateCoordinates turns into root coordinates; for the spin box, part 0 is the text and
    // part 1 the arrows.
    const auto fits = windows.Fit(W, control);
    // A part that does not exist gives (-1, -1) instead of reading past the list.
    if (part >= fits.size()) return {-1, -1};
    const Rect& box = fits[part].allocated;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(x_, windows.NativeId(W), DefaultRootWindow(x_), box.x + box.width / 2,
                          box.y + box.height / 2 + dy, &x, &y, &child);
    return {x, y};
  }
  // Waits (with a generous limit) until the user's action has queued an
  // event, so that WaitEvent cannot block a failing test for ever.
  WindowEvent NextEvent() {
    // Gives up after 250 rounds of Settle(20).
    for (int i = 0; i < 250 && !windows.HasEvent(); ++i) windows.Settle(20);
    // A default WindowEvent then stands for nothing having arrived, and the kind and control
    // checks that follow fail.
    if (!windows.HasEvent()) return WindowEvent{};
    return windows.WaitEvent();
  }
  void Click(std::pair<int, int> point) {
    // xdotool runs as a separate program on the private display, so the click arrives as real X
    // input; a non-zero exit ends the test at once.
    const std::string command = "DISPLAY=" + std::string(TestDisplayName()) + " xdotool mousemove " +
                                std::to_string(point.first) + " " + std::to_string(point.second) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void Type(const char* text) {
    // The text goes to the shell unquoted, so it has to be one word without shell characters, as
    // "5" is.
    const std::string command = "DISPLAY=" + std::string(TestDisplayName()) + " xdotool type --delay 20 " + text;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  static constexpr int kOwned = 8;
  // Taken from the shared display, so every test drives the same backend.
  WxWindows& windows = TestWindows();
  Display* x_ = nullptr;
};

TEST_F(WxWindowsTest, SettersSendNoEventsAndGettersAnswerThem) {
  // Each sets the text (when given), then the state (when given).
  struct Case {
    int control;
    const char* text;
    std::optional<int> state;
    int expectedState;
    const char* expectedText;
  };
  // Control 23 (0 to 255) set to 300 reads 255, and 52 (5 to 50) set to -4 reads 5. Combo 11 has
  // only "Any key press", so "Esc key press" selects -1 and reads "". Combo 4 has a single entry,
  // so index 3 selects none.
  const std::vector<Case> cases = {
      {23, nullptr, 300, 255, nullptr},  // track bars are clamped to their range
      {52, nullptr, -4, 5, nullptr},
      {7, "  12x", 5000, 2000, "  12x"},  // spin box: value and text kept apart
      {31, nullptr, 0, 0, "Display Custom Image"},
      {28, "/pictures/snow.jpg", std::nullopt, 0, "/pictures/snow.jpg"},
      {11, "Esc key press", std::nullopt, -1, ""},  // combo box: no such entry selects none
      {11, "Any key press", std::nullopt, 0, "Any key press"},
      {4, nullptr, 3, -1, ""},  // beyond the entries: none
      {6, "Number of Snowflakes on the screen", std::nullopt, 0, "Number of Snowflakes on the screen"},
      {104, "Close", std::nullopt, 0, "Close"},
  };
  // The cases run in order on one window, so the second row for control 11 selects entry 0 again
  // after the first row cleared it.
  for (const Case& c : cases) {
    if (c.text) windows.SetText(W, c.control, c.text);
    if (c.state) windows.SetState(W, c.control, *c.state);
    EXPECT_EQ(windows.State(W, c.control), c.expectedState) << "control " << c.control;
    if (c.expectedText) {
      EXPECT_EQ(windows.Text(W, c.control), c.expectedText) << "control " << c.control;
    }
  }
  // These setters must queue nothing either; Settle gives any event they might cause time to
  // arrive before the queue is checked.
  windows.ShowControl(W, 22, false);
  windows.EnableControl(W, 23, false);
  windows.SetImage(W, 0, 91);
  windows.Settle(100);
  // Gone here means the queue was empty once the gallery was closed.
  EXPECT_EQ(NextAfterClosing().kind, EventKind::Gone) << "a setter sent an event";
}

// Option 48 opened a group when it was added, so 60, added without groupStart, joins 48's group,
// while 45 stays alone in its own.
TEST_F(WxWindowsTest, RadioGroupsStartWhereTold) {
  ControlPlan third;
  third.id = 60;
  third.kind = ControlKind::OptionButton;
  third.parent = 203;
  third.parentIsControl = true;
  third.rect = {200, 90, 150, 20};
  third.caption = "Third";
  ASSERT_TRUE(windows.AddControl(W, third));  // joins the group 48 started
  // Adding a button to a group must select neither it nor the group's first button.
  EXPECT_EQ(windows.State(W, 48), 0) << "made selected";
  EXPECT_EQ(windows.State(W, 60), 0) << "made selected";

  windows.SetState(W, 48, 1);
  // BuildGallery selected 45; selecting 48 in the other group must leave it selected.
  EXPECT_EQ(windows.State(W, 45), 1) << "a separate group was cleared";
  EXPECT_EQ(windows.State(W, 48), 1);
  windows.SetState(W, 60, 1);
  EXPECT_EQ(windows.State(W, 48), 0) << "one group holds one selection";
  // The program clears a selection of its own.
  windows.SetState(W, 45, 0);
  // Clearing 45 leaves the selection in the other group, 60, as it was.
  EXPECT_EQ(windows.State(W, 45), 0);
  EXPECT_EQ(windows.State(W, 60), 1);
}

// Indices 0 and 1 insert before the existing "Right to Left"; -1 and an index past the end (99)
// both append.
TEST_F(WxWindowsTest, ComboEntriesGoWhereTold) {
  windows.AddEntry(W, 56, "Left to Right", 0);
  windows.AddEntry(W, 56, "None", 1);
  windows.AddEntry(W, 56, "Random", -1);
  windows.AddEntry(W, 56, "Far away", 99);
  // Traced: [Right to Left] becomes [Left to Right, Right to Left], then [Left to Right, None,
  // Right to Left], then Random and Far away are appended.
  const std::vector<std::string> expected = {"Left to Right", "None", "Right to Left", "Random", "Far away"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    windows.SetState(W, 56, static_cast<int>(i));
    EXPECT_EQ(windows.Text(W, 56), expected[i]);
  }
  // SetText on a combo box selects the entry with exactly that text; "none" differs from "None"
  // only in case, so nothing is selected.
  windows.SetText(W, 56, "none");
  EXPECT_EQ(windows.State(W, 56), -1) << "entries match with their letter case";
}

// Adding a TabPage under an existing page id replaces that page. The controls on the old
// Background page (23, 28) go with it, control 31 on Foreground stays, and the new page takes the
// caption.
TEST_F(WxWindowsTest, AReplacedPageTakesItsControlsAlong) {
  ControlPlan page;
  page.id = 201;
  page.kind = ControlKind::TabPage;
  page.parent = kGalleryTabs;
  page.parentIsControl = true;
  page.caption = "Background";
  ASSERT_TRUE(windows.AddControl(W, page));
  EXPECT_FALSE(windows.ControlExists(W, 23));
  EXPECT_FALSE(windows.ControlExists(W, 28));
  EXPECT_TRUE(windows.ControlExists(W, 31));
  EXPECT_EQ(windows.Text(W, 201), "Background");
  ControlPlan orphan;
  orphan.id = 70;
  orphan.kind = ControlKind::Label;
  orphan.parent = 999;
  orphan.parentIsControl = true;
  // No control 999 exists in the window, so AddControl refuses the label.
  EXPECT_FALSE(windows.AddControl(W, orphan));
  orphan.kind = ControlKind::TabPage;
  orphan.parent = 201;  // a page on a page
  // A TabPage whose parent is a page, not the tab panel, is refused too.
  EXPECT_FALSE(windows.AddControl(W, orphan));
}

// Spin box 7 starts at its maximum, 2000, from BuildGallery, so the first up click stays at 2000
// yet must still report Changed; then the arrows go down to 1999 and 1998 and up to 1999.
TEST_F(WxWindowsTest, SpinArrowsStepTheValueWithinItsRange) {
  // Lets the gallery be mapped and laid out before Fit is asked for positions.
  windows.Settle(200);
  const auto up = ScreenPoint(7, 1, -5);
  const auto down = ScreenPoint(7, 1, 5);
  const struct {
    std::pair<int, int> where;
    int value;
  } steps[] = {{up, 2000}, {down, 1999}, {down, 1998}, {up, 1999}};
  for (const auto& step : steps) {
    Click(step.where);
    const WindowEvent event = NextEvent();
    EXPECT_EQ(event.kind, EventKind::Changed);
    EXPECT_EQ(event.control, 7);
    EXPECT_EQ(windows.State(W, 7), step.value);
    EXPECT_EQ(windows.Text(W, 7), std::to_string(step.value));
  }
  // Typing changes the text only.
  windows.SetText(W, 7, "");
  // Empties the text and then clicks part 0, the text field, to give it the keyboard, so that
  // after typing the text is exactly "5" while the value stays 1999.
  Click(ScreenPoint(7, 0));
  Type("5");
  const WindowEvent typed = NextEvent();
  EXPECT_EQ(typed.kind, EventKind::Changed);
  EXPECT_EQ(typed.control, 7);
  EXPECT_EQ(windows.Text(W, 7), "5");
  EXPECT_EQ(windows.State(W, 7), 1999);
}

TEST_F(WxWindowsTest, ATrackBarReportsEveryStepWhileDragged) {
  windows.SetState(W, kGalleryTabs, 1);  // the page of track bar 23 (0 to 255)
  windows.Settle(200);
  // Part 0's allocated rectangle is the bar; its left end plus 8 pixels is where the press lands.
  const auto fits = windows.Fit(W, 23);
  ASSERT_FALSE(fits.empty());
  const Rect& bar = fits[0].allocated;
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(x_, windows.NativeId(W), DefaultRootWindow(x_), bar.x, bar.y + bar.height / 2, &x, &y, &child);
  // Press on the thumb at the left end and move right without letting go.
  const std::string xdotool = "DISPLAY=" + std::string(TestDisplayName()) + " xdotool ";
  ASSERT_EQ(std::system((xdotool + "mousemove " + std::to_string(x + 8) + " " + std::to_string(y) +
                         " mousedown 1 mousemove " + std::to_string(x + 60) + " " + std::to_string(y))
                            .c_str()),
            0);
  // The Changed event has to arrive while the button is still held; mouseup is sent only after the
  // checks.
  const WindowEvent moved = NextEvent();
  EXPECT_EQ(moved.kind, EventKind::Changed);
  EXPECT_EQ(moved.control, 23);
  EXPECT_GT(windows.State(W, 23), 0) << "no step while the button is held";
  ASSERT_EQ(std::system((xdotool + "mouseup 1").c_str()), 0);
}

// Reads a window's 32-bit property as a list.
std::vector<unsigned long> Property(Display* x, Window window, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 64, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    auto* longs = reinterpret_cast<unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

TEST_F(WxWindowsTest, AnOwnedWindowIsTransientModalFixedAndGivesTheFocusBack) {
  // A window made over this fixture's own Xlib connection serves as the owner from another client.
  const Window owner = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(x_, owner);
  // XSync makes sure the server has created and mapped the owner before the backend is handed its
  // id.
  XSync(x_, False);

  WindowPlan plan;
  plan.id = kOwned;
  plan.title = "Owned";
  plan.clientWidth = 300;
  plan.clientHeight = 100;
  plan.shown = true;
  plan.owner = owner;
  ASSERT_TRUE(windows.OpenWindow(plan));
  windows.Settle(200);
  const Window ours = windows.NativeId(kOwned);
  ASSERT_NE(ours, 0u);

  Window transientFor = 0;
  // The owned window must name the owner in WM_TRANSIENT_FOR and carry _NET_WM_STATE_MODAL in
  // _NET_WM_STATE.
  ASSERT_TRUE(XGetTransientForHint(x_, ours, &transientFor));
  EXPECT_EQ(transientFor, owner);
  const Atom modal = XInternAtom(x_, "_NET_WM_STATE_MODAL", False);
  const std::vector<unsigned long> states = Property(x_, ours, "_NET_WM_STATE", XA_ATOM);
  EXPECT_NE(std::find(states.begin(), states.end(), modal), states.end()) << "not modal";

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(x_, ours, &hints, &supplied));
  // A fixed size shows as equal minimum and maximum size hints, both supplied, with the actual
  // size equal to the planned client size of 300 by 100.
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_height, hints.max_height);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x_, ours, &attributes);
  EXPECT_EQ(attributes.width, 300);
  EXPECT_EQ(attributes.height, 100);

  // The close box asks; the window stays until the program closes it.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = ours;
  close.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // The same WM_DELETE_WINDOW client message a window manager sends when the close box is pressed.
  XSendEvent(x_, ours, False, NoEventMask, &close);
  XSync(x_, False);
  const WindowEvent asked = NextEvent();
  EXPECT_EQ(asked.kind, EventKind::Close);
  EXPECT_EQ(asked.window, kOwned);
  // The Close event only asks; the window still exists until the program calls CloseWindow.
  EXPECT_TRUE(windows.WindowExists(kOwned));

  windows.CloseWindow(kOwned);
  XSync(x_, False);
  Window focus = 0;
  int revert = 0;
  // After the close, the input focus must be back on the owner.
  XGetInputFocus(x_, &focus, &revert);
  EXPECT_EQ(focus, owner);
  XDestroyWindow(x_, owner);
}

// inner is a child of top, and top is a child of root; gone is destroyed before use, so its id
// names no window.
TEST_F(WxWindowsTest, ForeignWindowIdsOfAnyValueGetADefinedAnswer) {
  const Window root = DefaultRootWindow(x_);
  const Window top = XCreateSimpleWindow(x_, root, 0, 0, 50, 50, 0, 0, 0);
  const Window inner = XCreateSimpleWindow(x_, top, 0, 0, 10, 10, 0, 0, 0);
  const Window gone = XCreateSimpleWindow(x_, root, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(x_, gone);
  XSync(x_, False);

  EXPECT_EQ(windows.ParentOf(inner), top);
  EXPECT_TRUE(windows.IsWindow(inner));
  EXPECT_EQ(windows.ParentOf(top), 0u) << "a top-level window has no parent of its own";
  // Ids include 0, the root, a destroyed window, all bits set, inner with bit 32 added, and
  // 0x7FFFFFFF.
  const NativeWindow hostile[] = {0, root, gone, ~NativeWindow{0}, (NativeWindow{1} << 32) | inner,
                                  NativeWindow{0x7FFFFFFF}};
  for (NativeWindow id : hostile) {
    EXPECT_EQ(windows.ParentOf(id), 0u) << id;
    // Only the root is a window, and none of them, the root included, has a parent.
    EXPECT_EQ(windows.IsWindow(id), id == root) << id;
  }

  // _NET_ACTIVE_WINDOW is set on the root by hand to point at inner.
  const long active = static_cast<long>(inner);
  XChangeProperty(x_, root, XInternAtom(x_, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&active), 1);
  XSync(x_, False);
  EXPECT_EQ(windows.UnnamedOwner(), 0u) << "the active window is no owner the user chose";
  // Removes the property and destroys top, and inner with it, so the next test finds the root as
  // it was.
  XDeleteProperty(x_, root, XInternAtom(x_, "_NET_ACTIVE_WINDOW", False));
  XDestroyWindow(x_, top);
  XSync(x_, False);
}

}  // namespace
}  // namespace fl::test
