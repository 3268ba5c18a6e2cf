#pragma once
#include "platform/MessageBoxes.h"

namespace fl {

// MessageBoxW, modal over the program's active window.
class Win32MessageBoxes : public MessageBoxes {
 public:
  int Show(const std::string& title, const std::string& text, BoxStyle style) override;
};

}  // namespace fl
