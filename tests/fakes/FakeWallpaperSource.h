/*
 * Returns the path, style text and desktop colour the test stored, with no colour when none was
 * set.
 */
#pragma once
#include <string>

#include "platform/WallpaperSource.h"

namespace fl::test {

class FakeWallpaperSource : public WallpaperSource {
 public:
  std::string path;
  std::string style;
  std::optional<std::uint32_t> colour;

  std::string Path() override { return path; }
  std::string StyleText() override { return style; }
  std::optional<std::uint32_t> DesktopColour() override { return colour; }
};

}  // namespace fl::test
