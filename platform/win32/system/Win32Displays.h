/*
 * Primary display modes through the Win32 display settings calls.
 */
#pragma once
#include "platform/Displays.h"

namespace fl {

class Win32Displays : public Displays {
 public:
  DisplayMode PrimaryMode() override;
  std::vector<DisplayMode> PrimaryModes() override;
};

}  // namespace fl
