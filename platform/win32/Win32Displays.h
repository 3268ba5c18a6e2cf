#pragma once
#include "platform/Displays.h"

namespace fl {

// The primary display's modes as EnumDisplaySettingsW lists them.
class Win32Displays : public Displays {
 public:
  DisplayMode PrimaryMode() override;
  std::vector<DisplayMode> PrimaryModes() override;
};

}  // namespace fl
