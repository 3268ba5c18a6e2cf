/*
 * Returns each vendor endpoint from an environment variable, or from the value fixed at build time
 * when the variable is unset. The variable is read again on each call, and the three URLs are
 * composed from VendorHost each time.
 */
#include "process/Vendor.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace fl {
namespace {

// An empty variable counts as unset, and so does a missing file system service: both give the
// built-in value.
std::string Configured(const char* variable, const char* built_in) {
  if (FileSystem* files = Sys().files) {
    std::string value = files->Environment(variable);
    if (!value.empty()) return value;
  }
  return built_in;
}

}  // namespace

std::string VendorHost() { return Configured("FROSTLIGHT_VENDOR_HOST", FROSTLIGHT_VENDOR_HOST); }
std::string SupportMail() { return Configured("FROSTLIGHT_SUPPORT_MAIL", FROSTLIGHT_SUPPORT_MAIL); }
std::string HomePageUrl() { return "http://" + VendorHost() + "/screensavers/frostlight.html"; }
std::string UninstallPageUrl() { return "http://" + VendorHost() + "/screensavers/frostlight-uninstall.html"; }
std::string VersionFileUrl() { return "http://" + VendorHost() + "/files/frostlight.dat"; }

}  // namespace fl
