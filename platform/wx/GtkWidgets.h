#pragma once
// The few things done on the toolkit's native GTK widgets below wxWidgets:
// styling, X11 hints, and reading real allocations. Kept apart from the wx
// headers because GDK's X11 header brings Xlib's macros.
#include <cstdint>
#include <optional>

typedef struct _GtkWidget GtkWidget;

namespace fl::gtk {

// Installs, once, the style that lets controls keep to the pixel rectangles
// they are given; it applies only inside windows marked with MarkDialog.
void InstallDialogStyle();
void MarkDialog(GtkWidget* toplevel);
// Image buttons are styled apart from captioned ones (no side padding).
void MarkImageButton(GtkWidget* button);
// All tabs stay in view: the notebook asks for the width of all of them
// instead of scrolling them.
void ShowAllTabs(GtkWidget* notebook);

// How much larger than at 96 dpi the screen draws text (Xft/DPI,
// GDK_DPI_SCALE); never below 1. The rectangles were drawn for 96 dpi.
double TextScale();

// GTK 3 shows message boxes without the icon of their kind: installed once,
// this gives every message box its error, information or question icon.
void ShowMessageIcons();

// Caption, system menu and close box only, and no resizing (minimum and
// maximum size both the client size), told to the window manager before the
// window is first mapped: some decide on the frame's buttons only then.
void SetFixedFrame(GtkWidget* toplevel, int width, int height);

// Lets the toolkit place the window in the middle of the screen when it is
// mapped, with the window manager's frame around it.
void CentreOnScreen(GtkWidget* toplevel);

// The X id of the realised top-level widget; 0 when the display is not X11.
std::uint64_t RealizedXid(GtkWidget* toplevel);
// _NET_WM_STATE_MODAL, given to the window manager when the window is mapped.
void SetModalHint(GtkWidget* toplevel);
// Waits until the X server has handled the toolkit's requests so far.
void SyncDisplay();

// A widget's allocation relative to `origin`, its minimum and natural
// widths, and its minimum height at the width it was given.
struct WidgetBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int minimumWidth = 0;
  int naturalWidth = 0;
  int minimumHeight = 0;
};
std::optional<WidgetBox> Measure(GtkWidget* widget, GtkWidget* origin);

}  // namespace fl::gtk
