/*
 * Holds a whole INI file as one ordered list of group, comment and key entries, parsed from the
 * file at once and written back whole. A session starts with OpenForReading, CreateForWriting or
 * Parse. SelectGroup then picks the stretch of the list from a heading up to the next heading, or
 * leaves a name pending until the next write appends it. Reads look keys up only in that stretch.
 * Writes replace or insert entries and mark the list changed. Close turns the list into bytes,
 * replaces the file only when something changed, and then resets all state. Insert keeps the
 * group_ and lastWritten_ indices into the list in step.
 */
#include "settings/IniFile.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "settings/TextCoding.h"

namespace fl {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Bytes of UTF-8 multibyte sequences are all at least 0x80, so they never fold.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z ignore case; every other byte must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A line break inside a written name or value would split it into lines that
// read back as other entries; it becomes a blank instead.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (IsLineEnd(c)) c = ' ';
  }
  return line;
}

// Blank lines give no entry. A heading without "]" takes the rest of the line as its name. A line
// without "=" is a key with an empty value. Trailing blanks stay on the value, for example "
// flakes  =  25 " gives name "flakes" and value "25 ".
std::optional<IniEntry> ParseLine(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  IniEntry entry;
  if (line.front() == ';') {
    line.remove_prefix(1);
    // Only one space is dropped, so "; text" as Serialize writes it reads back as "text".
    if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    entry.kind = IniEntry::Kind::Comment;
    entry.name = line;
  } else if (line.front() == '[') {
    line.remove_prefix(1);
    entry.kind = IniEntry::Kind::Group;
    // find gives npos when there is no "]", and substr then keeps the rest of the line.
    entry.name = line.substr(0, line.find(']'));
  } else {
    const std::size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && IsBlank(key.back())) key.remove_suffix(1);
    std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    entry.kind = IniEntry::Kind::Key;
    entry.name = key;
    entry.value = value;
  }
  return entry;
}

}  // namespace

std::int32_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // A sign with no digits after it still yields 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Digits accumulate in 64 bits and stop growing once far beyond the 32-bit
  // range, so the result saturates instead of overflowing.
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Example: "99999999999" stops below 10^10 after ten digits, takes the eleventh to
    // 99999999999, and then saturates to 2147483647. Digits read after that are consumed but
    // ignored.
    if (magnitude < 10'000'000'000) magnitude = magnitude * 10 + (text[i] - '0');
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

IniFile::~IniFile() { Close(); }

// Forgets everything without writing; callers that need the save go through Close.
void IniFile::Reset() {
  entries_.clear();
  path_.clear();
  open_ = false;
  group_ = kNone;
  lastWritten_ = kNone;
  pendingGroup_.clear();
  pending_ = false;
  modified_ = false;
}

bool IniFile::OpenForReading(const std::string& path) {
  Close();
  FileSystem* files = Sys().files;
  if (files == nullptr) return false;
  // One byte more than the cap is asked for, so an over-long file can be told apart from one
  // exactly at the cap.
  std::optional<std::string> bytes = files->ReadFile(path, kMaxFileSize + 1);
  if (!bytes) return false;
  std::string_view text = *bytes;
  if (text.size() > kMaxFileSize) {
    // A line cut short could read as another value ("flakes = 2" of "= 25").
    const std::size_t lastEnd = text.substr(0, kMaxFileSize).find_last_of(kLineEnd);
    text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd);
  }
  Parse(text);
  path_ = path;
  return true;
}

// The list starts empty, so every group becomes pending and every write appends.
bool IniFile::CreateForWriting(const std::string& path) {
  Close();
  if (Sys().files == nullptr || path.empty()) return false;
  open_ = true;
  path_ = path;
  return true;
}

void IniFile::Parse(std::string_view bytes) {
  Reset();
  open_ = true;
  // A file with the mark has it stripped before conversion. Any other file is taken byte for byte
  // as Latin-1.
  const bool utf8 = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  const std::string text = utf8 ? ValidUtf8(bytes.substr(kByteOrderMark.size())) : Utf8FromLatin1(bytes);
  const std::string_view view = text;
  // Reserved whole, so that a file of many short lines never holds the list
  // twice while it grows.
  std::size_t lines = 0;
  // This counts line starts, meaning a non-line-end byte at the start or after CR or LF.
  // "a\r\n\r\nb" counts 2. Lines of blanks count but give no entry, so the reserve can exceed the
  // final size.
  for (std::size_t i = 0; i < view.size(); ++i) lines += !IsLineEnd(view[i]) && (i == 0 || IsLineEnd(view[i - 1]));
  entries_.reserve(lines);
  std::size_t pos = 0;
  // Each round skips a run of CR and LF, then takes the bytes up to the next line end as one line.
  while (pos < view.size()) {
    while (pos < view.size() && IsLineEnd(view[pos])) ++pos;
    std::size_t end = pos;
    while (end < view.size() && !IsLineEnd(view[end])) ++end;
    if (std::optional<IniEntry> entry = ParseLine(view.substr(pos, end - pos))) {
      entries_.push_back(std::move(*entry));
    }
    pos = end;
  }
}

// Any earlier pending name is dropped first. The first heading whose name matches wins. False
// means the name is now pending.
bool IniFile::SelectGroup(const std::string& name) {
  pending_ = false;
  pendingGroup_.clear();
  if (name.empty()) {
    group_ = kNone;
    return true;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind == IniEntry::Kind::Group && SameName(entries_[i].name, name)) {
      group_ = i;
      return true;
    }
  }
  pending_ = true;
  pendingGroup_ = name;
  return false;
}

// With no group selected the stretch starts at 0; with the heading at index i it starts at i + 1.
std::size_t IniFile::GroupBegin() const { return group_ == kNone ? 0 : group_ + 1; }

std::size_t IniFile::GroupEnd() const {
  std::size_t end = GroupBegin();
  while (end < entries_.size() && entries_[end].kind != IniEntry::Kind::Group) ++end;
  return end;
}

const IniEntry* IniFile::FindKey(const std::string& key) const {
  // While a group is pending, reads find nothing, even if an entry of the same name exists
  // elsewhere in the list.
  if (!open_ || pending_) return nullptr;
  for (std::size_t i = GroupBegin(), end = GroupEnd(); i < end; ++i) {
    if (entries_[i].kind == IniEntry::Kind::Key && SameName(entries_[i].name, key)) return &entries_[i];
  }
  return nullptr;
}

std::string IniFile::ReadText(const std::string& key, const std::string& fallback) const {
  const IniEntry* entry = FindKey(key);
  return entry ? std::string(TrimBlanks(entry->value)) : fallback;
}

std::int32_t IniFile::ReadInteger(const std::string& key, std::int32_t fallback) const {
  const IniEntry* entry = FindKey(key);
  return entry ? LeadingInteger(entry->value) : fallback;
}

// The heading goes at the very end of the list, and lastWritten_ points at it so that a following
// comment lands right after it.
void IniFile::ResolvePendingGroup() {
  if (!pending_) return;
  entries_.push_back({IniEntry::Kind::Group, OneLine(pendingGroup_), {}});
  group_ = entries_.size() - 1;
  lastWritten_ = group_;
  pending_ = false;
  pendingGroup_.clear();
}

void IniFile::Insert(std::size_t position, IniEntry entry) {
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
  // A heading at or after the insertion point moves down one place, so group_ moves with it to
  // keep naming the same heading.
  if (group_ != kNone && group_ >= position) ++group_;
  lastWritten_ = position;
}

void IniFile::WriteText(const std::string& key, const std::string& value) {
  if (!open_) return;
  ResolvePendingGroup();
  modified_ = true;
  for (std::size_t i = GroupBegin(), end = GroupEnd(); i < end; ++i) {
    IniEntry& entry = entries_[i];
    // Example: with "flakes = 25" present, WriteText("Flakes", "30") rewrites the line as "Flakes
    // = 30" instead of adding a second key.
    if (entry.kind == IniEntry::Kind::Key && SameName(entry.name, key)) {
      entry.name = OneLine(key);
      entry.value = OneLine(value);
      lastWritten_ = i;
      return;
    }
  }
  // A new key lands just before the next heading, or at the end of the list.
  Insert(GroupEnd(), {IniEntry::Kind::Key, OneLine(key), OneLine(value)});
}

void IniFile::WriteInteger(const std::string& key, std::int32_t value) { WriteText(key, std::to_string(value)); }

void IniFile::WriteComment(const std::string& text) {
  if (!open_) return;
  ResolvePendingGroup();
  modified_ = true;
  // Example: in a fresh list, a comment after the last key written closes that group with a line
  // "; ".
  const std::size_t position = lastWritten_ == kNone ? GroupEnd() : lastWritten_ + 1;
  Insert(position, {IniEntry::Kind::Comment, OneLine(text), {}});
}

// The output always starts with the mark and CR LF, even when the file read had neither, so a
// Latin-1 file comes back as UTF-8.
std::string IniFile::Serialize() const {
  std::string out(kByteOrderMark);
  out += kLineEnd;
  for (const IniEntry& entry : entries_) {
    switch (entry.kind) {
      case IniEntry::Kind::Group:
        out += '[';
        out += entry.name;
        out += ']';
        break;
      case IniEntry::Kind::Comment:
        out += "; ";
        out += entry.name;
        break;
      case IniEntry::Kind::Key:
        out += entry.name;
        out += " = ";
        out += entry.value;
        break;
    }
    out += kLineEnd;
  }
  return out;
}

bool IniFile::Close(std::string* failure) {
  bool written = true;
  // When nothing changed, after Parse alone (path_ empty), or once closed, nothing is written and
  // the result is true. Reset runs even after a failed write, so unsaved changes are lost.
  if (open_ && modified_ && !path_.empty()) {
    FileSystem* files = Sys().files;
    written = files != nullptr && files->ReplaceFileAtomically(path_, Serialize(), failure);
  }
  Reset();
  return written;
}

}  // namespace fl
