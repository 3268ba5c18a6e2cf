#include "platform/wx/EndSignalWatch.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>

#include "platform/posix/PosixEndSignals.h"

namespace fl {
namespace {

gboolean SignalArrived(gint, GIOCondition, gpointer watch) {
  static_cast<EndSignalWatch*>(watch)->EndDialog();
  return G_SOURCE_REMOVE;
}

}  // namespace

EndSignalWatch::EndSignalWatch(wxDialog& dialog) : dialog_(dialog) {
  // The pipe is only read, never drained: the run's own pollers still see it.
  const int signals = PosixEndSignals().ReadEnd();
  if (signals >= 0) source_ = g_unix_fd_add(signals, G_IO_IN, &SignalArrived, this);
}

EndSignalWatch::~EndSignalWatch() {
  if (source_ != 0) g_source_remove(source_);
}

void EndSignalWatch::EndDialog() {
  source_ = 0;  // removed by GLib as the callback returns
  // Native boxes run GTK's own dialog loop, which EndModal does not reach.
  auto* widget = static_cast<GtkWidget*>(dialog_.GetHandle());
  if (widget && GTK_IS_DIALOG(widget)) {
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
  } else if (dialog_.IsModal()) {
    dialog_.EndModal(wxID_CANCEL);
  }
}

}  // namespace fl
