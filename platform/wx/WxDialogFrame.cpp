#include "platform/wx/WxDialogFrame.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/notebook.h>

#include "platform/wx/GtkWidgets.h"
#include "platform/x11/X11NativeWindows.h"

namespace fl {
namespace {

wxNotebook* FirstNotebook(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* book = dynamic_cast<wxNotebook*>(child)) return book;
  }
  return nullptr;
}

// False when the focused control is a button, which Enter presses itself, or
// there is no default button to press.
bool PressDefault(wxDialog* dialog) {
  if (dynamic_cast<wxAnyButton*>(wxWindow::FindFocus())) return false;
  auto* button = dynamic_cast<wxButton*>(dialog->GetDefaultItem());
  if (!button || !button->IsEnabled()) return false;
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->ProcessWindowEvent(press);
  return true;
}

}  // namespace

wxDialog* MakeDialogFrame(const WindowPlan& plan, X11NativeWindows& x11, std::function<void()> closeAsked) {
  const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT;
  auto* dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(plan.title), wxDefaultPosition,
                              wxDefaultSize, style);
  gtk::MarkDialog(static_cast<GtkWidget*>(dialog->GetHandle()));
  // Controls inherit it, so that the toolkit measures text (label wrapping)
  // in the font the style sheet draws it in.
  dialog->SetFont(wxFont(wxFontInfo(kDialogFontPoints).FaceName("Liberation Sans")));

  const wxSize client(plan.clientWidth, plan.clientHeight);
  dialog->SetClientSize(client);
  dialog->SetMinClientSize(client);
  dialog->SetMaxClientSize(client);
  if (plan.centred) {
    gtk::CentreOnScreen(static_cast<GtkWidget*>(dialog->GetHandle()));
  } else {
    dialog->Move(plan.x, plan.y);
  }

  dialog->Bind(wxEVT_CLOSE_WINDOW, [closeAsked](wxCloseEvent& event) {
    // The program decides whether the window goes.
    if (event.CanVeto()) event.Veto();
    closeAsked();
  });
  // Seen before the focused control: Escape asks to close as the close box
  // does (the toolkit would look for a button with a stock id, and we have
  // none); Enter presses the default button unless the focus is on another
  // button (a combo box would open its list); and Ctrl+PageUp/PageDown and
  // Ctrl+(Shift+)Tab turn the pages wherever the focus is, not only inside
  // the notebook.
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog, closeAsked](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_ESCAPE && !event.HasAnyModifiers()) {
      closeAsked();
      return;
    }
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() && PressDefault(dialog)) return;
    const bool pageKey = (key == WXK_PAGEUP || key == WXK_PAGEDOWN) && modifiers == wxMOD_CONTROL;
    const bool tabKey = key == WXK_TAB && (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT));
    if (pageKey || tabKey) {
      if (wxNotebook* book = FirstNotebook(dialog)) {
        book->AdvanceSelection(key == WXK_PAGEDOWN || (tabKey && !(modifiers & wxMOD_SHIFT)));
        return;
      }
    }
    event.Skip();
  });

  auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
  gtk::SetFixedFrame(widget, plan.clientWidth, plan.clientHeight);
  if (plan.owner != 0 && x11.IsWindow(plan.owner)) {
    const std::uint64_t xid = gtk::RealizedXid(widget);
    gtk::SyncDisplay();
    if (xid != 0 && x11.SetTransientFor(xid, plan.owner)) gtk::SetModalHint(widget);
  }
  return dialog;
}

}  // namespace fl
