// frostlight-artwork: draws the program's pictures.
//
//   frostlight-artwork <source folder>          writes assets/pictures/*, assets/desktop/*.png and data/*
//   frostlight-artwork --proof <folder>         writes proof sheets to look at
//
// The pictures are committed; run this again only after changing a drawing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ImageFiles.h"
#include "Pictures.h"
#include "Proof.h"

namespace {

using namespace fl::art;

// Folders are made first, then every picture is written. Each write comes before "&& ok", so a
// failure does not skip the files after it, and the result is false if any write failed.
bool WriteArtwork(const std::filesystem::path& root) {
  const std::filesystem::path pictures = root / "assets" / "pictures";
  const std::filesystem::path data = root / "data";
  const std::filesystem::path desktop = root / "assets" / "desktop";
  std::error_code error;
  for (const char* folder : {"images", "foreground", "snowflakes"}) std::filesystem::create_directories(data / folder, error);
  std::filesystem::create_directories(pictures, error);
  std::filesystem::create_directories(desktop, error);
  if (error) {
    std::fprintf(stderr, "cannot create folders under %s: %s\n", root.c_str(), error.message().c_str());
    return false;
  }
  // Joins a folder and a file name into the string path the writers take.
  const auto in = [](const std::filesystem::path& folder, const std::string& name) { return (folder / name).string(); };

  bool ok = true;
  for (int design = 1; design <= 8; ++design) {
    const std::string n = std::to_string(design);
    ok = WritePng(in(pictures, "flake" + n + ".png"), BuiltInFlake(design)) && ok;
    // Thumbnails are written as 16-bit BMPs; the banner and preview below use 32 bits.
    ok = WriteBmp(in(pictures, "thumb" + n + ".bmp"), FlakeThumbnail(design), 16) && ok;
  }
  ok = WriteBmp(in(pictures, "banner.bmp"), Banner(), 32) && ok;
  ok = WriteBmp(in(pictures, "preview.bmp"), Preview(), 32) && ok;
  ok = WritePng(in(pictures, "homepage.png"), HomepageIcon()) && ok;
  ok = WritePng(in(pictures, "feedback.png"), FeedbackIcon()) && ok;
  ok = WritePng(in(pictures, "update.png"), UpdateIcon()) && ok;
  ok = WritePng(in(pictures, "browse.png"), BrowseIcon()) && ok;

  // Linux menus take 48 and 128; the Windows build packs every size into its icon.
  for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
    ok = WritePng(in(desktop, "frostlight-" + std::to_string(size) + ".png"), AppIcon(size)) && ok;
  }

  ok = WriteJpeg(in(data / "images", "fullmoon.jpg"), FullMoon(), 88) && ok;
  ok = WriteBmp(in(data / "foreground", "happynewyear.bmp"), HappyNewYear(), 24) && ok;
  // The stock custom flake goes to data/snowflakes, next to the images and foreground folders made
  // above.
  ok = WritePng(in(data / "snowflakes", "myflake2.png"), StockFlake()) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 0 when done, 1 when something could not be written, 2 for wrong usage. "--proof"
  // must have exactly one folder after it.
  if (argc == 3 && std::strcmp(argv[1], "--proof") == 0) return WriteProofs(argv[2]) ? 0 : 1;
  // Any other single argument starting with '-' is taken as a usage error, not as a folder name.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s <source folder> | --proof <folder>\n", argv[0]);
    return 2;
  }
  if (!WriteArtwork(argv[1])) {
    std::fprintf(stderr, "some pictures could not be written\n");
    return 1;
  }
  return 0;
}
