#include <windows.h>
#include <cderr.h>
#include <commdlg.h>
#include <objbase.h>

#include <vector>

#include "platform/win32/ui/FileRequestText.h"
#include "platform/win32/system/Win32Text.h"
#include "platform/win32/ui/Win32WindowRecords.h"
#include "platform/win32/ui/Win32Windows.h"

namespace fl {
namespace {

constexpr std::size_t kPathRoom = 32768;  // the longest path Win32 knows

std::optional<std::wstring> AskForFile(HWND owner, const std::wstring& title, const std::wstring& filter,
                                       const FileStart& start) {
  std::vector<wchar_t> path(kPathRoom, L'\0');
  if (start.name.size() < kPathRoom) start.name.copy(path.data(), start.name.size());
  OPENFILENAMEW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFilter = filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = path.data();
  request.nMaxFile = static_cast<DWORD>(path.size());
  request.lpstrInitialDir = start.folder.empty() ? nullptr : start.folder.c_str();
  request.lpstrTitle = title.c_str();
  request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (GetOpenFileNameW(&request)) return std::wstring(path.data());
  // A proposed name the requester refuses (bad characters) must not lose the
  // user the requester: ask again without it.
  if (CommDlgExtendedError() == FNERR_INVALIDFILENAME && !start.name.empty()) {
    return AskForFile(owner, title, filter, FileStart{start.folder, {}});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Win32Windows::ChooseFile(int window, const FileRequest& request) {
  if (!Start()) return std::nullopt;
  win32::Window* w = FindWindow(window);
  // The requester hosts shell views, which want a single-threaded apartment;
  // one set up already in another mode is left as it is.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::optional<std::wstring> chosen =
      AskForFile(w ? w->hwnd : nullptr, Widen(request.title), OpenFileFilter(request), StartOf(request));
  if (SUCCEEDED(com)) CoUninitialize();
  if (!chosen || chosen->empty()) return std::nullopt;
  return Narrow(*chosen);
}

}  // namespace fl
