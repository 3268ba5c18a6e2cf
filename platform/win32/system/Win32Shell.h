/*
 * Opens a target through the Windows shell; an empty one is ignored.
 */
#pragma once
#include "platform/Shell.h"

namespace fl {

class Win32Shell : public Shell {
 public:
  void Open(const std::string& target) override;
};

}  // namespace fl
