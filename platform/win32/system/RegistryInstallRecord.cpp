/*
 * Looks up the install folder a setup program recorded in a machine-wide registry value, giving an
 * empty string when none is found.
 */
#include "platform/win32/system/RegistryInstallRecord.h"

#include <windows.h>

#include "platform/win32/system/Win32Registry.h"

namespace fl {

std::string RegistryInstallRecord::InstalledFolder() {
  return RegistryText(HKEY_LOCAL_MACHINE, L"Software\\Larkmoor\\Frostlight Screensaver", L"InstallDir")
      .value_or(std::string());
}

}  // namespace fl
