// The Win32 windows and controls, driven in-process as the user would drive
// them: notifications, keys through the dialog manager, a foreign parent.
#include "platform/win32/ui/Win32Windows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>

#include "platform/picture/ImageRegistry.h"
#include "platform/win32/system/Win32Handles.h"
#include "platform/win32/ui/Win32WindowRecords.h"

namespace fl {
namespace {

// Ids the tests give the windows they open; WaitEvent reports them back in event.window.
constexpr int kDialog = 0;
constexpr int kChild = 1;

// Finds a control by its plan id among all descendants of root, tab pages included, by comparing
// each child's dialog id with win32::ItemId of the plan id. Returning FALSE from the callback
// stops the search at the first match, and the result is null when nothing matches.
HWND Item(HWND root, int control) {
  struct Search {
    int id;
    HWND found;
  } search{win32::ItemId(control), nullptr};
  EnumChildWindows(
      root,
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(hwnd) != s->id) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Reads the window's own WS_VISIBLE style rather than calling IsWindowVisible. That way a page
// counts as shown even inside the hidden dialog the tests open.
bool Shown(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The window's outer rectangle in area's client coordinates. A RECT is laid out as two POINTs, so
// one MapWindowPoints call converts both corners from screen coordinates.
RECT ClientRectIn(HWND hwnd, HWND area) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, area, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Every other ControlPlan field keeps its default, and the tests change those where they need to.
ControlPlan Plan(int id, ControlKind kind, Rect rect, std::string caption = {}) {
  ControlPlan plan;
  plan.id = id;
  plan.kind = kind;
  plan.rect = rect;
  plan.caption = std::move(caption);
  return plan;
}

// Places the plan inside the control with that id, a tab panel or a tab page, instead of directly
// in the window.
ControlPlan OnPage(ControlPlan plan, int page) {
  plan.parent = page;
  plan.parentIsControl = true;
  return plan;
}

// A plain window of the test's own, as another program's window would be.
HWND PlainWindow(int width, int height) {
  // A function-local static is initialised once per process, so the class is registered only on
  // the first call; later calls reuse the name.
  static const wchar_t* kClass = [] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"FlTestHost";
    RegisterClassW(&cls);
    return L"FlTestHost";
  }();
  RECT frame{0, 0, width, height};
  // Grows the rectangle by the frame and caption, so that the client area, not the whole window,
  // is width by height.
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowW(kClass, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, frame.right - frame.left,
                       frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class Win32WindowsTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test runs without started windows.
  void SetUp() override { ASSERT_TRUE(windows.Start()); }

  HWND OpenDialog(NativeWindow owner = 0) {
    WindowPlan plan;
    plan.id = kDialog;
    plan.title = "Settings \xE2\x9D\x84";
    plan.clientWidth = 530;
    plan.clientHeight = 330;
    // Hidden: a window on the screen costs seconds to take down without a
    // window manager, and the dialog manager works the same on a hidden one.
    plan.shown = false;
    plan.owner = owner;
    // EXPECT, not ASSERT: gtest's ASSERT macros can only be used in functions returning void.
    EXPECT_TRUE(windows.OpenWindow(plan));
    return ToHwnd(windows.NativeId(kDialog));
  }

  // Delivers the click after whatever was done before it, so that WaitEvent
  // answers with the first event that was queued.
  void ClickLater(HWND hwnd) { PostMessageW(hwnd, BM_CLICK, 0, 0); }

  Win32Windows windows;
};

TEST_F(Win32WindowsTest, DialogHasTheClientSizeTitleAndFixedFrame) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  RECT client{};
  GetClientRect(dialog, &client);
  // The client area is 530 by 330 as planned: the frame is added outside it, not taken from it.
  EXPECT_EQ(client.right, 530);
  EXPECT_EQ(client.bottom, 330);
  wchar_t title[64] = {};
  GetWindowTextW(dialog, title, 64);
  EXPECT_STREQ(title, L"Settings \u2744");
  const auto style = GetWindowLongPtrW(dialog, GWL_STYLE);
  // A close box, but no sizing border and no minimise or maximise box, so the dialog's size stays
  // fixed.
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// The program's icon; this test program carries the same resources.
TEST_F(Win32WindowsTest, DialogShowsTheProgramIconAtBothSizes) {
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  const struct {
    WPARAM which;
    int side;
  } icons[] = {{ICON_BIG, GetSystemMetrics(SM_CXICON)}, {ICON_SMALL, GetSystemMetrics(SM_CXSMICON)}};
  for (const auto& icon : icons) {
    auto handle = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, icon.which, 0));
    ASSERT_NE(handle, nullptr) << icon.which;
    ICONINFO info{};
    // GetIconInfo hands out colour and mask bitmaps that the caller must delete; that is done once
    // the colour bitmap's size has been read.
    ASSERT_TRUE(GetIconInfo(handle, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(colour.bmWidth, icon.side) << icon.which;
    EXPECT_EQ(colour.bmHeight, icon.side) << icon.which;
  }
}

// A picture button shows its picture in both states; disabled, grey but with
// its shapes kept (the system's own greying made a blank square of it).
TEST_F(Win32WindowsTest, ImageButtonShowsItsPictureEnabledAndFadedWhenDisabled) {
  HWND dialog = OpenDialog();
  Picture picture;  // left half red, right half white
  picture.width = 16;
  picture.height = 16;
  // Pixels are 0xAARRGGBB. i % 16 is the column, so columns 0 to 7 are opaque red and columns 8 to
  // 15 opaque white.
  for (int i = 0; i < 16 * 16; ++i) picture.pixels.push_back(i % 16 < 8 ? 0xFFFF0000 : 0xFFFFFFFF);
  // Registered as 78 in the shared registry that plan.image refers to, and cleared at the end so
  // later tests start empty.
  Images().RegisterPicture(78, picture);
  ControlPlan plan = Plan(5, ControlKind::ImageButton, {10, 10, 24, 24});
  plan.image = 78;
  ASSERT_TRUE(windows.AddControl(kDialog, plan));
  HWND button = Item(dialog, 5);

  // The button drawn into a bitmap of ours; the picture is centred: x 4 to 19.
  struct Sample {
    int red, green, blue;
  };
  // Renders the button into a 24 by 24, 32-bit DIB and reads one pixel, whose bytes are stored
  // blue, green, red.
  const auto draw = [button](int x, int y) {
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 is the top row and y counts downwards.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 24, -24, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // WM_PRINTCLIENT draws into our DC even though the hidden dialog never paints on screen.
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may batch drawing; flushing makes sure the bits are written before they are read.
    GdiFlush();
    // Four bytes a pixel and 24 pixels a row: (7, 12) is at byte (12 * 24 + 7) * 4 = 1180.
    const auto* pixel = static_cast<const std::uint8_t*>(bits) + (y * 24 + x) * 4;
    const Sample sample{pixel[2], pixel[1], pixel[0]};
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return sample;
  };

  // The 16-pixel picture centred in 24 starts at x 4. So x 7 is its column 3, which is red, and x
  // 16 is its column 12, which is white.
  Sample left = draw(7, 12), right = draw(16, 12);
  EXPECT_GT(left.red, 200);
  EXPECT_LT(left.green, 80);
  EXPECT_GT(right.green, 200);
  EXPECT_GT(right.blue, 200);

  windows.EnableControl(kDialog, 5, false);
  left = draw(7, 12);
  right = draw(16, 12);
  // Disabled, the red half turns grey, with red and green within 16 of each other.
  EXPECT_NEAR(left.red, left.green, 16) << "grey";
  // The white half must still be more than 50 greener than the grey half, so the two halves stay
  // distinct rather than one flat fill.
  EXPECT_GT(right.green - left.green, 50) << "the two halves still apart";
  Images().Clear();
}

TEST_F(Win32WindowsTest, SettersSendNoEventsButUserActionsDo) {
  HWND dialog = OpenDialog();
  windows.AddControl(kDialog, Plan(10, ControlKind::TextField, {10, 10, 100, 20}));
  windows.AddControl(kDialog, Plan(11, ControlKind::CheckBox, {10, 40, 100, 20}, "Box"));
  windows.AddControl(kDialog, Plan(12, ControlKind::ComboBox, {10, 70, 100, 21}));
  ControlPlan bar = Plan(13, ControlKind::TrackBar, {10, 100, 200, 20});
  bar.minimum = 0;
  bar.maximum = 255;
  windows.AddControl(kDialog, bar);
  windows.AddControl(kDialog, Plan(14, ControlKind::PushButton, {10, 130, 80, 25}, "Go"));
  windows.AddEntry(kDialog, 12, "one");
  windows.AddEntry(kDialog, 12, "two");

  windows.SetText(kDialog, 10, "typed by the program");
  windows.SetState(kDialog, 11, 1);
  windows.SetState(kDialog, 12, 1);
  windows.SetState(kDialog, 13, 300);
  // The click is posted after the setters have run. If any setter had queued an event, WaitEvent
  // would return that event first instead of the press on 14.
  ClickLater(Item(dialog, 14));
  WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Pressed);
  EXPECT_EQ(event.control, 14);
  EXPECT_EQ(windows.Text(kDialog, 10), "typed by the program");
  EXPECT_EQ(windows.State(kDialog, 11), 1);
  // SetState(12, 1) selected index 1, the second entry.
  EXPECT_EQ(windows.Text(kDialog, 12), "two");
  // 300 is above the bar's maximum of 255 and is clamped to it.
  EXPECT_EQ(windows.State(kDialog, 13), 255);

  // What the controls report when the user works them.
  SendMessageW(Item(dialog, 10), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"user"));
  // WM_SETTEXT sent straight to the edit control, bypassing SetText, is reported the way a user's
  // edit is.
  event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Changed);
  EXPECT_EQ(event.control, 10);
  ClickLater(Item(dialog, 11));
  event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Toggled);
  // SetState had checked the box, so the click unchecks it: 1 becomes 0.
  EXPECT_EQ(windows.State(kDialog, 11), 0);
  SendMessageW(Item(dialog, 13), WM_KEYDOWN, VK_LEFT, 0);
  event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Changed);
  EXPECT_EQ(event.control, 13);
  // The left arrow moves the bar one step down from 255.
  EXPECT_EQ(windows.State(kDialog, 13), 254);
}

TEST_F(Win32WindowsTest, ComboBoxTextSelectsOnlyAnExactEntry) {
  OpenDialog();
  windows.AddControl(kDialog, Plan(12, ControlKind::ComboBox, {10, 70, 120, 21}));
  windows.AddEntry(kDialog, 12, "Mouse move");
  windows.AddEntry(kDialog, 12, "mouse move");
  // Inserted at position 0, ahead of the two entries added before it, so "mouse move" is now at
  // index 2.
  windows.AddEntry(kDialog, 12, "first", 0);
  windows.SetText(kDialog, 12, "mouse move");
  // The match is exact and case sensitive: index 2 is chosen, not the "Mouse move" at index 1.
  EXPECT_EQ(windows.State(kDialog, 12), 2);
  windows.SetText(kDialog, 12, "Mouse");
  // A prefix matches no entry, so nothing is selected and the text reads empty.
  EXPECT_EQ(windows.State(kDialog, 12), -1);
  EXPECT_EQ(windows.Text(kDialog, 12), "");
  windows.SetState(kDialog, 12, 0);
  EXPECT_EQ(windows.Text(kDialog, 12), "first");
  windows.SetState(kDialog, 12, 7);
  // An index beyond the three entries leaves no selection, reported as -1.
  EXPECT_EQ(windows.State(kDialog, 12), -1);
}

TEST_F(Win32WindowsTest, ComboBoxAndSpinBoxKeepThePlannedHeight) {
  HWND dialog = OpenDialog();
  windows.AddControl(kDialog, Plan(12, ControlKind::ComboBox, {160, 30, 160, 21}));
  ControlPlan spin = Plan(7, ControlKind::SpinBox, {160, 95, 60, 20});
  spin.minimum = 10;
  spin.maximum = 2000;
  windows.AddControl(kDialog, spin);
  const RECT combo = ClientRectIn(Item(dialog, 12), dialog);
  // The height stays at the planned 21.
  EXPECT_EQ(combo.bottom - combo.top, 21);
  EXPECT_EQ(combo.left, 160);
  const RECT field = ClientRectIn(Item(dialog, 7), dialog);
  EXPECT_EQ(field.left, 160);
  EXPECT_EQ(field.top, 95);
  EXPECT_LT(field.right, 220);  // the arrows take the right end
}

TEST_F(Win32WindowsTest, SpinBoxValueIsKeptApartFromItsText) {
  HWND dialog = OpenDialog();
  ControlPlan spin = Plan(7, ControlKind::SpinBox, {160, 95, 60, 20});
  spin.minimum = 10;
  spin.maximum = 2000;
  windows.AddControl(kDialog, spin);
  // With no value set, the state starts at the minimum, 10.
  EXPECT_EQ(windows.State(kDialog, 7), 10);
  windows.SetState(kDialog, 7, 2500);
  // 2500 is clamped to the maximum, 2000.
  EXPECT_EQ(windows.State(kDialog, 7), 2000);
  // Setting the value leaves the text alone; it still shows the 10 it had at creation.
  EXPECT_EQ(windows.Text(kDialog, 7), "10");
  windows.SetText(kDialog, 7, "1999");
  // Text and value are set separately, bringing both to 1999, one below the maximum.
  windows.SetState(kDialog, 7, 1999);
  // The arrow key steps the value by one and writes it, with one event.
  HWND field = Item(dialog, 7);
  SendMessageW(field, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(field, WM_KEYUP, VK_UP, 0);
  WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Changed);
  EXPECT_EQ(event.control, 7);
  // One step up from 1999 reaches the maximum, 2000, and the text is rewritten to match.
  EXPECT_EQ(windows.State(kDialog, 7), 2000);
  EXPECT_EQ(windows.Text(kDialog, 7), "2000");
  SendMessageW(field, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(field, WM_KEYUP, VK_UP, 0);
  windows.WaitEvent();
  // At the maximum, a further step leaves the value at 2000.
  EXPECT_EQ(windows.State(kDialog, 7), 2000);
}

TEST_F(Win32WindowsTest, PagesShowOneAtATimeWithControlsInPageCoordinates) {
  HWND dialog = OpenDialog();
  windows.AddControl(kDialog, Plan(1, ControlKind::TabPanel, {140, 10, 380, 270}));
  // A page gets an empty rectangle; the panel lays its pages out, as the checks below expect.
  windows.AddControl(kDialog, OnPage(Plan(201, ControlKind::TabPage, {}, "General"), 1));
  windows.AddControl(kDialog, OnPage(Plan(2, ControlKind::TextField, {10, 10, 100, 20}), 201));
  windows.AddControl(kDialog, OnPage(Plan(202, ControlKind::TabPage, {}, "Wind"), 1));
  windows.AddControl(kDialog, OnPage(Plan(3, ControlKind::TextField, {20, 30, 100, 20}), 202));
  windows.AddControl(kDialog, Plan(104, ControlKind::PushButton, {440, 290, 80, 25}, "Cancel"));
  // A control whose parent is a text field is refused.
  EXPECT_FALSE(windows.AddControl(kDialog, OnPage(Plan(4, ControlKind::Label, {0, 0, 9, 9}), 2)));
  // A tab page outside any panel is refused too.
  EXPECT_FALSE(windows.AddControl(kDialog, Plan(205, ControlKind::TabPage, {}, "Loose")));

  HWND first = Item(dialog, 2);
  HWND second = Item(dialog, 3);
  // Right after the pages are added, only the first page is shown.
  EXPECT_TRUE(Shown(GetParent(first)));
  EXPECT_FALSE(Shown(GetParent(second)));
  const RECT placed = ClientRectIn(second, GetParent(second));
  // Controls on a page are placed in the page's coordinates, at (20, 30) as planned.
  EXPECT_EQ(placed.left, 20);
  EXPECT_EQ(placed.top, 30);
  // The page lies inside the panel's area, below the tabs.
  const RECT page = ClientRectIn(GetParent(second), dialog);
  EXPECT_GT(page.left, 140);
  // The panel's top is 10; the page starts more than 10 below that, under the row of tabs.
  EXPECT_GT(page.top, 10 + 10);
  EXPECT_LE(page.right, 520);
  EXPECT_LE(page.bottom, 280);

  // The panel's state is the index of the shown page: 1 shows the second page and hides the first.
  windows.SetState(kDialog, 1, 1);
  EXPECT_EQ(windows.State(kDialog, 1), 1);
  EXPECT_FALSE(Shown(GetParent(first)));
  EXPECT_TRUE(Shown(GetParent(second)));

  // Ctrl+Tab and Ctrl+PageDown turn the pages from wherever the focus is,
  // around the ends; with Shift, or PageUp, backwards.
  struct Turn {
    WPARAM key;
    bool shift;
    int page;
  };
  // Starting from page 1: PageDown wraps to 0, Tab goes to 1, Tab wraps to 0, Shift+Tab wraps back
  // to 1, and PageUp goes to 0.
  const Turn turns[] = {{VK_NEXT, false, 0}, {VK_TAB, false, 1}, {VK_TAB, false, 0},
                        {VK_TAB, true, 1},   {VK_PRIOR, false, 0}};
  for (const Turn& turn : turns) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Ctrl and Shift are faked in the thread's key state, with 0x80 marking a key as down. Code
    // that reads the key state when the posted key arrives then sees them held.
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = turn.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // Posted to a control on the page, so each turn starts from inside a page, not from the tab
    // control.
    PostMessageW(second, WM_KEYDOWN, turn.key, 0);
    ClickLater(Item(dialog, 104));
    // The click is posted after the key, so once its press comes back the key has already been
    // handled.
    EXPECT_EQ(windows.WaitEvent().control, 104);
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(windows.State(kDialog, 1), turn.page) << turn.key << (turn.shift ? " with Shift" : "");
  }
  // Ending on page 0 shows the first page again.
  EXPECT_TRUE(Shown(GetParent(first)));
}

TEST_F(Win32WindowsTest, FirstFocusIsOnThePageAndOptionButtonsAreOneGroup) {
  HWND dialog = OpenDialog();
  // These two buttons are added before the panel, yet first focus is expected on the page's
  // option.
  windows.AddControl(kDialog, Plan(99, ControlKind::ImageButton, {140, 290, 24, 24}));
  windows.AddControl(kDialog, Plan(103, ControlKind::DefaultButton, {350, 290, 80, 25}, "OK"));
  windows.AddControl(kDialog, Plan(1, ControlKind::TabPanel, {140, 10, 380, 270}));
  windows.AddControl(kDialog, OnPage(Plan(200, ControlKind::TabPage, {}, "Snowflakes"), 1));
  ControlPlan original = OnPage(Plan(45, ControlKind::OptionButton, {20, 30, 160, 20}, "Original"), 200);
  // Both options are marked as starting a group, with the track bar between them, yet the checks
  // below expect them to act as one group.
  original.groupStart = true;
  windows.AddControl(kDialog, original);
  windows.AddControl(kDialog, OnPage(Plan(46, ControlKind::TrackBar, {40, 60, 240, 20}), 200));
  ControlPlan custom = OnPage(Plan(48, ControlKind::OptionButton, {20, 90, 160, 20}, "Custom"), 200);
  custom.groupStart = true;
  windows.AddControl(kDialog, custom);
  windows.AddControl(kDialog, OnPage(Plan(49, ControlKind::TextField, {40, 120, 285, 20}), 200));
  windows.SetState(kDialog, 48, 0);
  // Only the first option is checked, so Tab into the group lands on it.
  windows.SetState(kDialog, 45, 1);
  windows.FocusWindow(kDialog);
  HWND first = Item(dialog, 45);
  HWND second = Item(dialog, 48);
  ASSERT_EQ(GetFocus(), first);

  // Tab leaves the group for the track bar and comes back to the checked
  // option; the arrows reach the other one and select it.
  HWND page = GetParent(first);
  // Tab from the option skips the other option and reaches the track bar; Shift+Tab from the bar
  // comes back to the checked option.
  EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), Item(dialog, 46));
  EXPECT_EQ(GetNextDlgTabItem(dialog, Item(dialog, 46), TRUE), first);
  EXPECT_EQ(GetNextDlgGroupItem(page, first, FALSE), second);
  // The down arrow moves to option 48, checks it and reports a toggle for it.
  PostMessageW(first, WM_KEYDOWN, VK_DOWN, 0);
  WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Toggled);
  EXPECT_EQ(event.control, 48);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(windows.State(kDialog, 48), 1);
  // Now that 48 is checked, Shift+Tab from the bar lands on it instead.
  EXPECT_EQ(GetNextDlgTabItem(dialog, Item(dialog, 46), TRUE), second);

  // With neither checked, Tab still reaches the group.
  windows.SetState(kDialog, 48, 0);
  // With neither option checked, the first keeps its tab stop, so the group stays reachable.
  EXPECT_TRUE(GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(GetNextDlgTabItem(dialog, Item(dialog, 46), TRUE), first);
}

TEST_F(Win32WindowsTest, ANewDpiScalesTheWindowControlsAndFont) {
  HWND dialog = OpenDialog();
  windows.AddControl(kDialog, Plan(12, ControlKind::ComboBox, {160, 30, 160, 21}));
  windows.AddControl(kDialog, Plan(1, ControlKind::TabPanel, {140, 10, 380, 270}));
  windows.AddControl(kDialog, OnPage(Plan(200, ControlKind::TabPage, {}, "General"), 1));
  windows.AddControl(kDialog, OnPage(Plan(3, ControlKind::Label, {21, 33, 100, 20}, "Label:"), 200));
  ControlPlan spin = Plan(7, ControlKind::SpinBox, {160, 95, 60, 20});
  spin.maximum = 2000;
  windows.AddControl(kDialog, spin);
  auto fontHeight = [](HWND hwnd) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return std::abs(font.lfHeight);
  };
  const LONG before = fontHeight(Item(dialog, 3));
  ASSERT_GT(before, 0);

  RECT frame{};
  GetWindowRect(dialog, &frame);
  RECT suggested{frame.left, frame.top, frame.left + (frame.right - frame.left) * 3 / 2,
                 frame.top + (frame.bottom - frame.top) * 3 / 2};
  // 144 dpi with a suggested frame 3/2 the size, so the client area of 530 by 330 becomes 795 by
  // 495.
  SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 795);
  EXPECT_EQ(client.bottom, 495);
  const RECT combo = ClientRectIn(Item(dialog, 12), dialog);
  // Each planned coordinate is scaled by 3/2: left 160 becomes 240, top 30 becomes 45, and right
  // 160 + 160 = 320 becomes 480. The height 21 becomes 31.5, which is why it is checked within 1
  // of 32.
  EXPECT_EQ(combo.left, 240);
  EXPECT_EQ(combo.top, 45);
  EXPECT_EQ(combo.right, 480);
  EXPECT_NEAR(combo.bottom - combo.top, 32, 1);
  const RECT label = ClientRectIn(Item(dialog, 3), GetParent(Item(dialog, 3)));
  EXPECT_EQ(label.left, 32);  // 31.5, rounded
  // (21 + 100) * 3/2 = 181.5, rounded to 182.
  EXPECT_EQ(label.right, 182);
  const RECT field = ClientRectIn(Item(dialog, 7), dialog);
  // Left 160 * 3/2 = 240. The right edge of the spin box, 220 * 3/2 = 330, is reached only after
  // 24 pixels of arrows.
  EXPECT_EQ(field.left, 240);
  EXPECT_EQ(field.right, 330 - 24);  // the arrows at their new width
  const RECT tabs = ClientRectIn(Item(dialog, 1), dialog);
  const RECT page = ClientRectIn(GetParent(Item(dialog, 3)), dialog);
  // After scaling, the page still sits below the tabs and inside the panel.
  EXPECT_GT(page.top, tabs.top + 20);
  EXPECT_LE(page.bottom, tabs.bottom);
  // The font grows by 3/2 as well, and the label and the combo box share one font.
  EXPECT_NEAR(fontHeight(Item(dialog, 3)), before * 3 / 2, 1);
  EXPECT_EQ(fontHeight(Item(dialog, 3)), fontHeight(Item(dialog, 12)));
}

TEST_F(Win32WindowsTest, EnterPressesTheDefaultButtonAndEscapeAsksToClose) {
  HWND dialog = OpenDialog();
  windows.AddControl(kDialog, Plan(10, ControlKind::TextField, {10, 10, 100, 20}));
  windows.AddControl(kDialog, Plan(103, ControlKind::DefaultButton, {350, 290, 80, 25}, "OK"));
  windows.AddControl(kDialog, Plan(104, ControlKind::PushButton, {440, 290, 80, 25}, "Cancel"));
  windows.FocusWindow(kDialog);
  HWND field = Item(dialog, 10);
  // FocusWindow puts the focus on the first control, the text field.
  ASSERT_EQ(GetFocus(), field);
  // Enter in the text field presses the default button, 103, rather than acting on the focused
  // control.
  PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
  WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Pressed);
  EXPECT_EQ(event.control, 103);
  // Escape gives no press of Cancel but a close request for the dialog.
  PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 0);
  event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Close);
  EXPECT_EQ(event.window, kDialog);
}

TEST_F(Win32WindowsTest, CloseBoxAsksAndTheProgramCloses) {
  HWND dialog = OpenDialog();
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  const WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Close);
  // A close is only a request; the window stays until the program calls CloseWindow.
  EXPECT_TRUE(windows.WindowExists(kDialog));
  EXPECT_TRUE(::IsWindow(dialog));
  windows.CloseWindow(kDialog);
  EXPECT_FALSE(::IsWindow(dialog));
  // The destruction that CloseWindow causes is reported as Gone.
  EXPECT_EQ(windows.WaitEvent().kind, EventKind::Gone);
}

TEST_F(Win32WindowsTest, OwnerTakesNoInputWhileTheDialogIsOpen) {
  HWND owner = PlainWindow(200, 100);
  // The owner is a plain window that this Win32Windows did not create.
  HWND dialog = OpenDialog(ToNative(owner));
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  // The owner is disabled while the dialog is open and enabled again once it closes.
  EXPECT_FALSE(IsWindowEnabled(owner));
  windows.CloseWindow(kDialog);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // A top-level window has no parent, so ParentOf answers 0.
  EXPECT_EQ(windows.ParentOf(ToNative(owner)), 0u);
  // IsWindow also answers for handles this object did not make, and it follows the real window's
  // destruction.
  EXPECT_TRUE(windows.IsWindow(ToNative(owner)));
  DestroyWindow(owner);
  EXPECT_FALSE(windows.IsWindow(ToNative(owner)));
}

TEST_F(Win32WindowsTest, ChildFillsItsParentFollowsItAndEndsWithIt) {
  HWND parent = PlainWindow(152, 112);
  WindowPlan plan;
  plan.id = kChild;
  plan.kind = WindowKind::Child;
  plan.title = "PreviewWindowClass";
  plan.centred = false;
  plan.shown = true;
  plan.owner = ToNative(parent);
  ASSERT_TRUE(windows.OpenWindow(plan));
  HWND child = ToHwnd(windows.NativeId(kChild));
  EXPECT_EQ(GetParent(child), parent);
  // Of the three styles, only WS_CHILD is set: no caption and no border.
  EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & (WS_CHILD | WS_CAPTION | WS_BORDER), WS_CHILD);
  EXPECT_EQ(windows.ParentOf(ToNative(child)), ToNative(parent));
  RECT area{};
  GetClientRect(child, &area);
  // Equal to the parent's client area of 152 by 112, the size PlainWindow gave it.
  EXPECT_EQ(area.right, 152);
  EXPECT_EQ(area.bottom, 112);

  // An image box without a size takes its picture's.
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(6, 0xFF336699);
  Images().RegisterPicture(77, picture);
  ControlPlan box = Plan(1, ControlKind::ImageBox, {});
  box.image = 77;
  ASSERT_TRUE(windows.AddControl(kChild, box));
  RECT boxArea{};
  GetClientRect(Item(child, 1), &boxArea);
  EXPECT_EQ(boxArea.right, 3);
  EXPECT_EQ(boxArea.bottom, 2);

  // The loop follows the parent's size while it waits.
  SetWindowPos(parent, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  // The parent is resized first; while WaitEvent waits for the posted close, the child is expected
  // to follow the parent's new client area.
  PostMessageW(child, WM_CLOSE, 0, 0);
  WindowEvent event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Close);
  EXPECT_EQ(event.window, kChild);
  // The close is only a request, so the child still exists.
  EXPECT_TRUE(::IsWindow(child));
  RECT wanted{}, now{};
  GetClientRect(parent, &wanted);
  GetClientRect(child, &now);
  EXPECT_EQ(now.right, wanted.right);
  EXPECT_EQ(now.bottom, wanted.bottom);

  // Destroying the parent destroys the child too; WaitEvent reports that as Gone for kChild, and
  // the window's record is then dropped.
  DestroyWindow(parent);
  event = windows.WaitEvent();
  EXPECT_EQ(event.kind, EventKind::Gone);
  EXPECT_EQ(event.window, kChild);
  EXPECT_FALSE(windows.WindowExists(kChild));
  // Clears the registered picture so later tests start with an empty registry.
  Images().Clear();
}

TEST_F(Win32WindowsTest, ChildNeedsAWindowToLiveIn) {
  WindowPlan plan;
  plan.id = kChild;
  plan.kind = WindowKind::Child;
  // A zero handle, an arbitrary number used as a handle, and the desktop window: each is refused
  // and leaves no record behind.
  for (NativeWindow parent : {NativeWindow{0}, NativeWindow{0x7FFFFFF0}, ToNative(GetDesktopWindow())}) {
    plan.owner = parent;
    EXPECT_FALSE(windows.OpenWindow(plan)) << parent;
    EXPECT_FALSE(windows.WindowExists(kChild));
  }
}

}  // namespace
}  // namespace fl
