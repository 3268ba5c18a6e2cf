// Every seed picture of the fuzz corpus decodes as recorded in
// fixtures/decoded-seeds.txt, which the Linux decoders wrote: a decoder of
// another system must agree with them and refuse the same files. JPEG decoders
// may upsample and round differently, by dozens of levels on pixel noise like
// these seeds': JPEG pixels must agree within 16 levels a channel on average.
// FROSTLIGHT_RECORD_SEEDS=1 rewrites the record from this build's decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/picture/PictureDecoder.h"

namespace fl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = "../fuzz/corpus";
const fs::path kRecord = "fixtures/decoded-seeds.txt";
// Seeds that leave pixels undefined (an RLE stream that skips past the end),
// which every decoder fills as it likes: only their size is compared.
const std::string kUndefinedPixels[] = {"bmp/rle8-past-the-end.bmp"};

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "none", or width, height, "alpha" or "opaque", then every pixel in hex (or
// "*" where the pixels are undefined).
std::string Describe(const std::string& name, const std::optional<Picture>& picture) {
  if (!picture) return "none";
  std::ostringstream text;
  text << picture->width << ' ' << picture->height << ' ' << (picture->hasTransparency ? "alpha" : "opaque");
  if (std::find(std::begin(kUndefinedPixels), std::end(kUndefinedPixels), name) != std::end(kUndefinedPixels))
    return text.str() + " *";
  char hex[10];
  for (std::uint32_t pixel : picture->pixels) {
    std::snprintf(hex, sizeof hex, " %08X", static_cast<unsigned>(pixel));
    text << hex;
  }
  return text.str();
}

std::vector<std::string> SeedNames() {
  std::vector<std::string> names;
  for (const char* folder : {"bmp", "jpeg", "png"}) {
    for (const auto& entry : fs::directory_iterator(kCorpus / folder)) {
      names.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The sum of the channels' absolute differences.
int Difference(std::uint32_t actual, std::uint32_t expected) {
  int sum = 0;
  for (int shift = 0; shift < 32; shift += 8)
    sum += std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF));
  return sum;
}

void ExpectAgrees(const std::string& name, const std::string& recorded) {
  SCOPED_TRACE(name);
  const std::optional<Picture> picture = DecodePicture(ReadBytes(kCorpus / name));
  std::istringstream fields(recorded);
  std::string first;
  fields >> first;
  if (first == "none") {
    EXPECT_FALSE(picture.has_value()) << Describe(name, picture).substr(0, 80);
    return;
  }
  ASSERT_TRUE(picture.has_value());
  int height = 0;
  std::string kind;
  fields >> height >> kind;
  ASSERT_EQ(picture->width, std::stoi(first));
  ASSERT_EQ(picture->height, height);
  EXPECT_EQ(picture->hasTransparency, kind == "alpha");
  std::vector<std::uint32_t> expected;
  for (std::string hex; fields >> hex && hex != "*";) expected.push_back(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
  if (expected.empty()) return;
  ASSERT_EQ(picture->pixels.size(), expected.size());
  if (name.rfind("jpeg/", 0) == 0) {
    long total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) total += Difference(picture->pixels[i], expected[i]);
    EXPECT_LE(total, 16L * 3 * static_cast<long>(expected.size())) << "mean difference of a channel above 16";
    return;
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(picture->pixels[i], expected[i]) << "pixel " << i;
    if (picture->pixels[i] != expected[i]) break;
  }
}

TEST(SeedPictures, DecodeAsRecorded) {
  const std::vector<std::string> names = SeedNames();
  ASSERT_FALSE(names.empty());
  if (std::getenv("FROSTLIGHT_RECORD_SEEDS") != nullptr) {
    std::ofstream out(kRecord, std::ios::binary);
    for (const std::string& name : names) out << name << ' ' << Describe(name, DecodePicture(ReadBytes(kCorpus / name))) << '\n';
    GTEST_SKIP() << "recorded " << names.size() << " seeds";
  }
  std::ifstream in(kRecord, std::ios::binary);
  ASSERT_TRUE(in) << "no " << kRecord;
  std::vector<std::string> recordedNames;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    ASSERT_NE(space, std::string::npos);
    recordedNames.push_back(line.substr(0, space));
    ExpectAgrees(recordedNames.back(), line.substr(space + 1));
  }
  EXPECT_EQ(recordedNames, names) << "a seed was added or removed: record again";
}

}  // namespace
}  // namespace fl::test
