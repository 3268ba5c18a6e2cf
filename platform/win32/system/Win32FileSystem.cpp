/*
 * Implements the portable file system on Win32 wide-character calls: each UTF-8 path is widened
 * and stripped of trailing separators by WidePath before use, and text going back out is narrowed.
 * Writes go either straight to the file or, for ReplaceFileAtomically, into a randomly named
 * temporary beside it that is flushed and then renamed over the target. RemoveLeftoverTemporaries
 * finds temporaries a failed or interrupted replace left behind by the same prefix and deletes
 * them. Failures come back as false, empty values or nullopt, with a system message only where the
 * caller passes a failure string.
 */
#include "platform/win32/system/Win32FileSystem.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/TemporaryNames.h"
#include "platform/win32/system/Win32Text.h"

namespace fl {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Example: "C:\Data\\" becomes "C:\Data", while "C:\" stays as it is because the character before
// its separator is a colon; a lone "\" is kept since more than one character is needed to strip.
std::wstring WidePath(const std::string& path) {
  std::wstring wide = Widen(path);
  // "C:\" keeps its separator: without it the name means the drive's current folder.
  while (wide.size() > 1 && IsSeparator(wide.back()) && wide[wide.size() - 2] != L':') wide.pop_back();
  return wide;
}

// The folder of path, with its separator, and the file's own name.
struct FolderAndName {
  std::wstring folder;
  std::string name;
};

// A path with no separator is all name and an empty folder, so its temporaries go in the current
// folder; "a\b.txt" splits into "a\" and "b.txt".
FolderAndName SplitPath(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {L"", Narrow(path)};
  return {path.substr(0, separator + 1), Narrow(path.substr(separator + 1))};
}

// Everything of the name of a temporary beside path but its random suffix.
std::wstring TemporaryPrefixBeside(const std::wstring& path) {
  const FolderAndName place = SplitPath(path);
  return place.folder + Widen(TemporaryPrefixOf(place.name));
}

// A handle closed when it goes out of scope.
class FileHandle {
 public:
  // May own INVALID_HANDLE_VALUE, as CreateFileW returns on failure; Close and the destructor then
  // do nothing.
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // The writers treat a failed close as a failed write, so its result is returned; the handle is
  // marked invalid either way so the destructor never closes it twice.
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Writes in pieces of at most 0x40000000 bytes since WriteFile takes a DWORD count; a write
// reporting zero bytes counts as failure so the loop cannot spin forever.
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Fills failure, when given, with the system's text for error, or "error N" when there is none;
// always returns false so callers can return it directly.
bool Failed(std::string* failure, DWORD error) {
  if (failure) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    // Trailing line breaks and full stops are trimmed so the message can sit inside a larger
    // sentence.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L'.'))
      message.pop_back();
    *failure = Narrow(message);
  }
  return false;
}

// Each of the kTemporarySuffixLength characters is drawn uniformly from the 62 letters and digits
// (indices 0..61); the generator is seeded once and kept across calls.
std::wstring RandomSuffix() {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, 61);
  std::wstring suffix;
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) suffix += kLetters[pick(generator)];
  return suffix;
}

}  // namespace

// An empty path is None at once; any failure to read attributes, whatever its cause, also reads as
// None.
PathKind Win32FileSystem::Kind(const std::string& path) {
  if (path.empty()) return PathKind::None;
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::None;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

// Succeeds when the folder already exists but not when a file has that name; only the last level
// is made, never missing parents.
bool Win32FileSystem::MakeFolder(const std::string& path) {
  const std::wstring folder = WidePath(path);
  if (folder.empty()) return false;
  if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
  return GetLastError() == ERROR_ALREADY_EXISTS && Kind(path) == PathKind::Folder;
}

// Reads at most limit bytes: a longer file is cut at limit rather than refused, and an empty file
// gives an empty string.
std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path, std::size_t limit) {
  FileHandle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Only files on disk: a pipe or device named as a file must not stall us.
  if (!file.Valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
  std::string bytes;
  // Reserves only the smaller of the reported size and limit, so a file reporting a huge size
  // cannot force a large allocation.
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size.QuadPart), limit)));
  char buffer[65536];
  // Reads until a zero-byte read marks the end or limit is reached, so a file growing while read
  // is still capped.
  while (bytes.size() < limit) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, limit - bytes.size()));
    if (!::ReadFile(file.get(), buffer, wanted, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

// A path ending in a separator names a folder; it is refused before WidePath would strip the
// separator and aim at the folder's name as a file.
bool Win32FileSystem::ReplaceFileAtomically(const std::string& utf8Path, std::string_view bytes,
                                            std::string* failure) {
  if (utf8Path.empty() || utf8Path.back() == '\\' || utf8Path.back() == '/')
    return Failed(failure, ERROR_DIRECTORY);
  const std::wstring path = WidePath(utf8Path);
  const std::wstring prefix = TemporaryPrefixBeside(path);
  std::wstring temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  // Up to 100 random names are tried; CREATE_NEW fails on an existing name, so a clash retries,
  // while any other error stops at once and is reported.
  for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temp = prefix + RandomSuffix();
    created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (created == INVALID_HANDLE_VALUE) return Failed(failure, GetLastError());
  FileHandle file(created);
  // The data is flushed to disk before the rename, so the target is only ever replaced by a
  // complete file.
  bool ok = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  // The first error is kept: a failed close is reported only when writing itself succeeded.
  DWORD error = ok ? ERROR_SUCCESS : GetLastError();
  if (!file.Close() && ok) {
    ok = false;
    error = GetLastError();
  }
  // The rename replaces the old file in one step and is on disk when it returns.
  if (ok && !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = GetLastError();
  }
  // On any failure the temporary is deleted and the old file is left as it was.
  if (!ok) {
    DeleteFileW(temp.c_str());
    return Failed(failure, error);
  }
  return true;
}

// The wildcard search narrows candidates by prefix, and IsTemporaryOf confirms each name is a
// temporary of this very path before it is deleted.
void Win32FileSystem::RemoveLeftoverTemporaries(const std::string& utf8Path) {
  const std::wstring path = WidePath(utf8Path);
  const FolderAndName place = SplitPath(path);
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW((TemporaryPrefixBeside(path) + L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Only plain files: never a folder or a link that merely carries such a name.
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (IsTemporaryOf(Narrow(entry.cFileName), place.name)) DeleteFileW((place.folder + entry.cFileName).c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// Writes in place: CREATE_ALWAYS truncates the old file first, so a failure loses it, and the
// partial file is then deleted.
bool Win32FileSystem::WriteFile(const std::string& utf8Path, std::string_view bytes) {
  const std::wstring path = WidePath(utf8Path);
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  bool ok = WriteAll(file.get(), bytes);
  ok = file.Close() && ok;
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

// A missing file or folder counts as removed, so deleting twice succeeds.
bool Win32FileSystem::RemoveFile(const std::string& path) {
  if (DeleteFileW(WidePath(path).c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A result filling the buffer exactly means the name was cut short, so the buffer doubles from
// MAX_PATH; once it has reached 32768 characters a cut name gives an empty string.
std::string Win32FileSystem::ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// Empty when the shell cannot give the folder.
std::string Win32FileSystem::UserDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
  return Narrow(folder);
}

// A null name is treated as empty; the first call gives the size including the terminator, and a
// variable that is missing, empty or has grown between the two calls (length >= size) gives an
// empty string.
std::string Win32FileSystem::Environment(const char* name) {
  const std::wstring wideName = Widen(name ? name : "");
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return Narrow(value);
}

}  // namespace fl
