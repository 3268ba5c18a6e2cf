#pragma once

namespace fl {

// Window 3: offers to open the vendor's uninstall page, then ends the process.
// Removes no file, folder or setting itself.
[[noreturn]] void UninstallMode();

}  // namespace fl
