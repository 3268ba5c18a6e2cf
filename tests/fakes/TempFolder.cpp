/*
 * Creates a uniquely named folder under the system temporary directory on construction and deletes
 * it, with all it holds, on destruction; Names lists the entries directly inside it. If no name
 * could be created, the path stays empty, and callers check for that.
 */
#include "tests/fakes/TempFolder.h"

#include <filesystem>
#include <random>

namespace fl::test {

TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // create_directory answers false for a name that exists: then another name.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = base / ("frostlight-test-" + std::to_string(random() % 1000000000));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate.string();
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failure instead of throwing, so removal can never throw out of
  // the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::Names() const {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace fl::test
