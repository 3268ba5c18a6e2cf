/*
 * Builds an open-file request for a picture field from the field's current path and a filter
 * pattern. It hands the request to the window service and writes any chosen path back into the
 * field.
 */
#include "dialog/PictureRequester.h"

#include <optional>

#include "dialog/SettingsWindow.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "settings/TextTable.h"

namespace fl {

FileRequest PictureRequest(const std::string& path, const std::string& pattern) {
  FileRequest request;
  request.title = GetText("Dialog", "Open Image");
  const std::size_t bar = pattern.find('|');
  request.filterLabel = GetText("Dialog", "Image File") + pattern.substr(0, bar);
  request.masks = bar == std::string::npos ? std::string() : pattern.substr(bar + 1);
  // Both '/' and the platform's separator split the path. For example, with '\\' as separator,
  // "C:\pics\a.jpg" gives start folder "C:\pics\" and proposed name "a.jpg".
  const char separators[] = {'/', Sys().files ? Sys().files->Separator() : '/', '\0'};
  const std::size_t slash = path.find_last_of(separators);
  if (slash == std::string::npos) {
    request.proposedName = path;
  } else {
    request.startFolder = path.substr(0, slash + 1);
    request.proposedName = path.substr(slash + 1);
  }
  return request;
}

void RequestPicture(int field, const std::string& pattern) {
  Windows* windows = settings_window::Service();
  if (!windows) return;
  const std::optional<std::string> chosen =
      windows->ChooseFile(settings_ids::kWindow, PictureRequest(settings_window::TrimmedText(field), pattern));
  if (chosen && !chosen->empty()) settings_window::SetText(field, *chosen);
}

}  // namespace fl
