/*
 * Shows a modal message box for the given style and maps its answer to BoxYes, BoxNo or BoxOk.
 * Without a toolkit, it prints the message to standard error instead.
 */
#include "platform/wx/WxMessageBoxes.h"

#include <wx/msgdlg.h>

#include <cstdio>

#include "platform/wx/EndSignalWatch.h"
#include "platform/wx/GtkWidgets.h"

namespace fl {
namespace {

// A question answers No and any other style Ok, so a run without a display never receives a Yes.
int AnswerWithoutDisplay(const std::string& title, const std::string& text, BoxStyle style) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  return style == BoxStyle::Question ? BoxNo : BoxOk;
}

}  // namespace

int WxMessageBoxes::Show(const std::string& title, const std::string& text, BoxStyle style) {
  if (!StartToolkit(programName_)) return AnswerWithoutDisplay(title, text, style);

  gtk::ShowMessageIcons();
  long flags = wxCENTRE;
  switch (style) {
    case BoxStyle::Error: flags |= wxOK | wxICON_ERROR; break;
    case BoxStyle::Information: flags |= wxOK | wxICON_INFORMATION; break;
    case BoxStyle::Question: flags |= wxYES_NO | wxICON_QUESTION; break;
  }
  wxMessageDialog dialog(nullptr, wxString::FromUTF8(text), wxString::FromUTF8(title), flags);
  EndSignalWatch endSignals(dialog);
  int answer = dialog.ShowModal();
  // Closing a question box in any way other than Yes counts as No.
  if (style == BoxStyle::Question) return answer == wxID_YES ? BoxYes : BoxNo;
  return BoxOk;
}

}  // namespace fl
