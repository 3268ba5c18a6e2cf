#include "platform/wx/WxDialogFrame.h"

#include <wx/dialog.h>
#include <wx/font.h>

#include "platform/wx/GtkWidgets.h"
#include "platform/x11/X11NativeWindows.h"

namespace fl {

wxDialog* MakeDialogFrame(const WindowSpec& spec, X11NativeWindows& x11, std::function<void()> closeAsked) {
  const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT;
  auto* dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(spec.title), wxDefaultPosition,
                              wxDefaultSize, style);
  gtk::MarkDialog(static_cast<GtkWidget*>(dialog->GetHandle()));
  // Controls inherit it, so that the toolkit measures text (label wrapping)
  // in the font the style sheet draws it in.
  dialog->SetFont(wxFont(wxFontInfo(kDialogFontPoints).FaceName("Liberation Sans")));

  const wxSize client(spec.clientWidth, spec.clientHeight);
  dialog->SetClientSize(client);
  dialog->SetMinClientSize(client);
  dialog->SetMaxClientSize(client);
  if (spec.centred) {
    dialog->CentreOnScreen();
  } else {
    dialog->Move(spec.x, spec.y);
  }

  dialog->Bind(wxEVT_CLOSE_WINDOW, [closeAsked](wxCloseEvent& event) {
    // The program decides whether the window goes.
    if (event.CanVeto()) event.Veto();
    closeAsked();
  });
  // Escape finds no cancel button among ours and asks to close, as the
  // close box does.

  auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
  gtk::SetFixedFrame(widget);
  if (spec.owner != 0 && x11.IsWindow(spec.owner)) {
    const std::uint64_t xid = gtk::RealizedXid(widget);
    gtk::SyncDisplay();
    if (xid != 0 && x11.SetTransientFor(xid, spec.owner)) gtk::SetModalHint(widget);
  }
  return dialog;
}

}  // namespace fl
