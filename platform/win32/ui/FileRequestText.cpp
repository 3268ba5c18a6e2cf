/*
 * Builds the open-file requester's filter and starting place from the program's request, with
 * string work only.
 */
#include "platform/win32/ui/FileRequestText.h"

#include "platform/win32/system/Win32Text.h"

namespace fl {

std::wstring OpenFileFilter(const FileRequest& request) {
  const std::string masks = request.masks.empty() ? "*.*" : request.masks;
  const std::string label = request.filterLabel.empty() ? masks : request.filterLabel;
  std::wstring filter = Widen(label);
  filter.push_back(L'\0');
  filter += Widen(masks);
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  return filter;
}

FileStart StartOf(const FileRequest& request) {
  FileStart start{Widen(request.startFolder), Widen(request.proposedName)};
  const std::size_t cut = start.name.find_last_of(L"\\/");
  if (cut != std::wstring::npos) {
    // Example: no start folder and the name "pics/cat.png" give the folder "pics\" (after the
    // slash swap below) and the name "cat.png"; a given start folder wins, and the name's folder
    // is dropped.
    if (start.folder.empty()) start.folder = start.name.substr(0, cut + 1);
    start.name.erase(0, cut + 1);
  }
  for (wchar_t& c : start.folder) {
    if (c == L'/') c = L'\\';
  }
  return start;
}

}  // namespace fl
