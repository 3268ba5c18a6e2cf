/*
 * Turns the primary display's modes into list entry texts, and maps between those texts, the
 * stored mode and a selected entry. Entries and selection indexes agree only while "Desktop
 * Resolution" comes before the entries in the list.
 */
#include "dialog/DisplayModeList.h"

#include <zlib.h>

#include "settings/IniFile.h"

namespace fl {
namespace {

unsigned long TextCrc(const std::string& text) {
  return crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
}

}  // namespace

std::string ModeText(const DisplayMode& mode) {
  return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.depth);
}

std::vector<std::string> ModeEntries(const std::vector<DisplayMode>& modes) {
  std::vector<std::string> entries;
  unsigned long previous = 0;
  for (const DisplayMode& mode : modes) {
    if (mode.width < 800 || mode.depth < 16) continue;
    std::string text = ModeText(mode);
    const unsigned long crc = TextCrc(text);
    // `previous` holds the CRC of the last kept entry, so a mode listed at two refresh rates (two
    // "1024x768x32" in a row) keeps one entry; skipped small modes leave `previous` unchanged.
    if (!entries.empty() && crc == previous) continue;
    previous = crc;
    entries.push_back(std::move(text));
  }
  return entries;
}

int ModeSelection(const std::vector<std::string>& entries, const DisplayMode& stored, const DisplayMode& desktop) {
  const std::string storedText = ModeText(stored);
  // Example: entries {"800x600x32", "1024x768x32"}, stored 1024x768x32 and desktop 1920x1080x32
  // have different CRCs, so the loop matches i = 1 and returns 2.
  if (TextCrc(storedText) == TextCrc(ModeText(desktop))) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == storedText) return static_cast<int>(i) + 1;
  }
  return -1;
}

DisplayMode ParseModeText(const std::string& text) {
  DisplayMode mode;
  int* parts[] = {&mode.width, &mode.height, &mode.depth};
  std::size_t start = 0;
  for (int* part : parts) {
    if (start > text.size()) break;
    const std::size_t end = text.find('x', start);
    *part = LeadingInteger(std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
    // After the last part, start moves past the text's end. So "1024x768" fills width and height,
    // and the loop breaks before depth, leaving it as DisplayMode sets it.
    start = end == std::string::npos ? text.size() + 1 : end + 1;
  }
  return mode;
}

}  // namespace fl
