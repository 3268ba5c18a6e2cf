/*
 * Shows the toolkit's open-file dialog for a request and returns the chosen path. It returns
 * nothing when the toolkit fails to start, the user cancels, or the path comes back empty.
 */
#include <wx/dialog.h>
#include <wx/filedlg.h>

#include "platform/wx/CaselessMasks.h"
#include "platform/wx/WxWindows.h"

namespace fl {

std::optional<std::string> WxWindows::ChooseFile(int window, const FileRequest& request) {
  if (!Start()) return std::nullopt;
  // Modal over our window when it exists.
  wxWindow* owner = FrameOf(window);
  // The wildcard string pairs one description with its patterns, separated by a bar.
  const wxString filter = wxString::FromUTF8(request.filterLabel + "|" + CaselessMasks(request.masks));
  wxFileDialog requester(owner, wxString::FromUTF8(request.title), wxString::FromUTF8(request.startFolder),
                         wxString::FromUTF8(request.proposedName), filter, wxFD_OPEN);
  if (requester.ShowModal() != wxID_OK) return std::nullopt;
  const std::string path = requester.GetPath().utf8_string();
  if (path.empty()) return std::nullopt;
  return path;
}

}  // namespace fl
