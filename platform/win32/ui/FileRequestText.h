#pragma once
// What the open-file requester is handed, worked out from the program's
// request before any Win32 call, so that it can be checked on its own.
#include <string>

#include "platform/Windows.h"

namespace fl {

// GetOpenFileNameW's filter: the label, a NUL, the masks, and two NULs at the
// end. A request without masks offers every file.
std::wstring OpenFileFilter(const FileRequest& request);

struct FileStart {
  std::wstring folder;  // empty: the requester's own choice
  std::wstring name;    // proposed in the name field
};

// The folder shown and the name proposed. A proposed name that still holds a
// folder (the program splits at "/" only) is split at its last "\" or "/".
FileStart StartOf(const FileRequest& request);

}  // namespace fl
