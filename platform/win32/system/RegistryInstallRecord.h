#pragma once
#include "platform/InstallRecord.h"

namespace fl {

// The setup program's InstallDir value under HKEY_LOCAL_MACHINE\Software\Larkmoor\Frostlight Screensaver.
class RegistryInstallRecord : public InstallRecord {
 public:
  std::string InstalledFolder() override;
};

}  // namespace fl
