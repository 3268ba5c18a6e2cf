#pragma once
#include <string>

namespace fl {

// What a setup program recorded about the product on this system.
class InstallRecord {
 public:
  virtual ~InstallRecord() = default;
  // The folder the setup program put the product's data in, or the empty text
  // when none is recorded.
  virtual std::string InstalledFolder() = 0;
};

}  // namespace fl
