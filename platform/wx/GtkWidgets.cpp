/*
 * Helpers that adjust GTK 3 widgets under the toolkit's dialogs. One is a screen-wide style sheet
 * that touches only widgets marked with its classes; another is a realise hook that gives message
 * boxes a stock icon; the rest fix a frame's size, centre a window, set a modal hint, read an X11
 * window id, and measure a widget relative to another. Several of them realise the widget first,
 * because its GdkWindow exists only after that. The style and the hook are each installed once per
 * process.
 */
#include "platform/wx/GtkWidgets.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace fl::gtk {
namespace {

constexpr const char* kDialogClass = "frostlight-dialog";
constexpr const char* kImageButtonClass = "frostlight-image";

// The rectangles were drawn for a small dialog font and thin native
// controls; GTK 3 themes ask for larger minimum sizes than they allow.
constexpr const char* kDialogStyle = R"css(
.frostlight-dialog, .frostlight-dialog * {
  font-family: "Liberation Sans", "DejaVu Sans", sans-serif;
  font-size: 9pt;
}
.frostlight-dialog entry {
  min-height: 0;
  padding: 0 3px;
}
.frostlight-dialog button {
  min-height: 0;
  min-width: 0;
  padding: 0 4px;
}
.frostlight-dialog button.frostlight-image {
  padding: 0;
}
.frostlight-dialog combobox button,
.frostlight-dialog button.combo {
  min-height: 0;
  padding: 0 4px;
}
.frostlight-dialog combobox arrow {
  min-height: 12px;
  min-width: 12px;
}
.frostlight-dialog notebook header tabs {
  margin: 0;
}
.frostlight-dialog notebook tab {
  min-height: 0;
  min-width: 0;
  margin: 0;
  padding: 2px 5px;
}
.frostlight-dialog notebook tab label {
  margin: 0;
  padding: 0;
}
.frostlight-dialog checkbutton,
.frostlight-dialog radiobutton {
  min-height: 0;
  padding: 0;
}
.frostlight-dialog check,
.frostlight-dialog radio {
  min-height: 12px;
  min-width: 12px;
  margin: 0 4px 0 0;
}
.frostlight-dialog scale {
  min-height: 0;
  padding: 0 6px;
}
.frostlight-dialog scale slider {
  min-height: 12px;
  min-width: 12px;
  margin: -4px;
}
.frostlight-dialog scale marks {
  margin: 0;
}
.frostlight-dialog scale mark indicator {
  min-height: 3px;
}
)css";

}  // namespace

void InstallDialogStyle() {
  // The flag is set only once a screen exists, so a call made before there is a screen tries again
  // later.
  static bool installed = false;
  GdkScreen* screen = gdk_screen_get_default();
  if (installed || !screen) return;
  installed = true;
  GtkCssProvider* provider = gtk_css_provider_new();
  // A length of -1 means the text is read up to its terminating nul; parse errors are not
  // reported.
  gtk_css_provider_load_from_data(provider, kDialogStyle, -1, nullptr);
  // Application priority lets these rules win over the theme's own rules.
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference to the provider, so this one can be dropped.
  g_object_unref(provider);
}

namespace {

const char* MessageIconName(GtkMessageType type) {
  switch (type) {
    case GTK_MESSAGE_ERROR: return "dialog-error";
    case GTK_MESSAGE_WARNING: return "dialog-warning";
    case GTK_MESSAGE_QUESTION: return "dialog-question";
    case GTK_MESSAGE_INFO: return "dialog-information";
    default: return nullptr;
  }
}

// Runs for every widget realised; the box is realised before it is shown.
gboolean GiveMessageIcon(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  // values[0] is the widget that is being realised.
  GObject* object = G_OBJECT(g_value_get_object(&values[0]));
  // Returning TRUE keeps the hook installed for later emissions.
  if (!GTK_IS_MESSAGE_DIALOG(object)) return TRUE;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(object, "message-type", &type, nullptr);
  const char* name = MessageIconName(type);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkMessageDialog* box = GTK_MESSAGE_DIALOG(object);
  // Only boxes that have no image of their own get the stock icon.
  if (name != nullptr && gtk_message_dialog_get_image(box) == nullptr) {
    GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
    gtk_message_dialog_set_image(box, image);
    gtk_widget_show(image);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  return TRUE;
}

}  // namespace

double TextScale() {
  gtk_settings_get_default();  // reads the screen's font resolution
  const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
  // Example: 120 dpi gives 1.25. A resolution at or below 96, or an unset one, gives 1, so text is
  // never scaled down.
  return resolution > 96 ? resolution / 96 : 1;
}

void ShowMessageIcons() {
  static const bool installed = [] {
    // The lambda runs once, the first time the function is called, so the hook is added a single
    // time.
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, GiveMessageIcon, nullptr, nullptr);
    return true;
  }();
  (void)installed;
}

void MarkDialog(GtkWidget* toplevel) {
  if (toplevel) gtk_style_context_add_class(gtk_widget_get_style_context(toplevel), kDialogClass);
}

void MarkImageButton(GtkWidget* button) {
  if (button) gtk_style_context_add_class(gtk_widget_get_style_context(button), kImageButtonClass);
}

void ShowAllTabs(GtkWidget* notebook) {
  // Not scrollable means every tab is laid out at once, rather than behind scroll arrows.
  if (notebook && GTK_IS_NOTEBOOK(notebook)) gtk_notebook_set_scrollable(GTK_NOTEBOOK(notebook), FALSE);
}

void SetFixedFrame(GtkWidget* toplevel, int width, int height) {
  if (!toplevel) return;
  gtk_widget_realize(toplevel);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!window) return;
  GdkGeometry size{};
  // Equal minimum and maximum sizes fix the frame at width by height.
  size.min_width = size.max_width = width;
  size.min_height = size.max_height = height;
  gdk_window_set_geometry_hints(window, &size, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  // There are no resize or maximise decorations, and only moving and closing are offered.
  gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
  gdk_window_set_functions(window, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
}

void CentreOnScreen(GtkWidget* toplevel) {
  // CENTER_ALWAYS also keeps the window centred when its size changes.
  if (toplevel && GTK_IS_WINDOW(toplevel)) gtk_window_set_position(GTK_WINDOW(toplevel), GTK_WIN_POS_CENTER_ALWAYS);
}

std::uint64_t RealizedXid(GtkWidget* toplevel) {
  if (!toplevel) return 0;
  gtk_widget_realize(toplevel);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  // Under a backend other than X11 there is no window id, and 0 is returned.
  if (!window || !GDK_IS_X11_WINDOW(window)) return 0;
  return gdk_x11_window_get_xid(window);
}

void SetModalHint(GtkWidget* toplevel) {
  if (!toplevel) return;
  gtk_widget_realize(toplevel);
  if (GdkWindow* window = gtk_widget_get_window(toplevel)) gdk_window_set_modal_hint(window, TRUE);
}

void SyncDisplay() {
  // This waits until the X server has handled every request sent so far.
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
}

std::optional<WidgetBox> Measure(GtkWidget* widget, GtkWidget* origin) {
  if (!widget || !origin || !gtk_widget_get_realized(widget)) return std::nullopt;
  WidgetBox box;
  // Translation fails when the two widgets share no toplevel.
  if (!gtk_widget_translate_coordinates(widget, origin, 0, 0, &box.x, &box.y)) return std::nullopt;
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  box.width = allocation.width;
  box.height = allocation.height;
  gtk_widget_get_preferred_width(widget, &box.minimumWidth, &box.naturalWidth);
  // The minimum height is the one needed at the width actually allocated.
  gtk_widget_get_preferred_height_for_width(widget, allocation.width, &box.minimumHeight, nullptr);
  return box;
}

}  // namespace fl::gtk
