/*
 * Checks ChooseWaylandSession against combinations of display variables and command-line switches,
 * and checks what it leaves in GDK_BACKEND. The fixture saves the variables in kVariables and
 * afterwards restores or unsets each one, so the cases cannot leak into other tests. Each case
 * starts with all of them unset, sets its own, builds a null-terminated argv with a program name
 * first, and compares both the return value and GDK_BACKEND.
 */
#include "platform/linux/SessionKind.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fl {
namespace {

const std::vector<std::string> kVariables = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XSCREENSAVER_WINDOW",
                                             "GDK_BACKEND"};

struct Case {
  const char* name;
  std::map<std::string, std::string> environment;
  std::vector<std::string> arguments;
  bool wayland;
  const char* gdkBackend;  // afterwards; null: unset
};

class SessionKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : kVariables) {
      // Only variables set before the test are saved; a missing entry means the variable was
      // unset.
      if (const char* value = std::getenv(name.c_str())) saved_[name] = value;
    }
  }
  void TearDown() override {
    for (const std::string& name : kVariables) {
      auto found = saved_.find(name);
      // Variables that were absent at SetUp are unset again instead of keeping a case's value.
      if (found == saved_.end()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), found->second.c_str(), 1);
      }
    }
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(SessionKindTest, WaylandWhenNamedUnlessTheUserOrAFrameworkSaysX11) {
  const std::map<std::string, std::string> both = {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}};
  const std::vector<Case> cases = {
      {"X11 only", {{"DISPLAY", ":0"}}, {"-s"}, false, nullptr},
      {"Wayland only", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-s"}, true, nullptr},
      {"Wayland preferred over XWayland", both, {"-s"}, true, nullptr},
      {"an empty WAYLAND_DISPLAY names nothing", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", ""}}, {"-s"}, false, nullptr},
      {"the user's SDL_VIDEODRIVER wins", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}, {"SDL_VIDEODRIVER", "x11"}},
       {"-s"}, false, "x11"},
      {"SDL_VIDEODRIVER=wayland with a framework's switch",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}, {"SDL_VIDEODRIVER", "wayland"}}, {"--root"}, true, nullptr},
      {"a framework hack under XWayland", both, {"-root"}, false, "x11"},
      {"a framework's window number", both, {"-window-id", "0x400007"}, false, "x11"},
      {"a framework's window in the environment",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}, {"XSCREENSAVER_WINDOW", "0x400007"}}, {}, false, "x11"},
      {"a framework's switch without an X server", {{"WAYLAND_DISPLAY", "w"}}, {"--root"}, true, nullptr},
      {"a GDK_BACKEND of the user stays", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}, {"GDK_BACKEND", "wayland"}},
       {"--root"}, false, "wayland"},
      {"\"root\" as a value is no switch", both, {"-s", "root"}, true, nullptr},
      {"the preview of an X window under XWayland", both, {"/p:4194311"}, false, "x11"},
      {"the preview without an X server", {{"WAYLAND_DISPLAY", "w"}}, {"-p", "4194311"}, true, nullptr},
  };
  for (const Case& c : cases) {
    // Clears every listed variable first, so a value from an earlier case never affects this one.
    for (const std::string& name : kVariables) unsetenv(name.c_str());
    for (const auto& [name, value] : c.environment) setenv(name.c_str(), value.c_str(), 1);
    // argv[0] holds a program name, so the switches start at index 1 as they do in main.
    std::vector<std::string> owned = {"frostlight"};
    owned.insert(owned.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned) argv.push_back(argument.data());
    // Null terminator, as argv carries in main; argc counts only the strings.
    argv.push_back(nullptr);
    EXPECT_EQ(ChooseWaylandSession(static_cast<int>(owned.size()), argv.data()), c.wayland) << c.name;
    const char* gdk = std::getenv("GDK_BACKEND");
    // A null gdkBackend means GDK_BACKEND must be unset afterwards. Both sides map null to
    // "(unset)", so the comparison works when either one is null.
    EXPECT_EQ(gdk ? std::string(gdk) : "(unset)", c.gdkBackend ? c.gdkBackend : "(unset)") << c.name;
  }
}

}  // namespace
}  // namespace fl
