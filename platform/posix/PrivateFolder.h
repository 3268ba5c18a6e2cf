#pragma once
#include <string>

namespace fl {

// A folder only this user can enter, in XDG_RUNTIME_DIR (else the temporary
// folder), for files a helper hands over; removed with everything in it when
// this goes.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fl
