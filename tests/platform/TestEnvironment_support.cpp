/*
 * Test helpers for the X tests. XvfbServer starts Xvfb, reads back the display number Xvfb picks
 * through a pipe, and stops and reaps the server when destroyed. ScopedEnv saves an environment
 * variable's old value and puts it back on destruction. SetServerResources replaces the root
 * window's resource database, and AllocateColour reports the colour the server actually granted.
 */
#include "TestEnvironment.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <filesystem>

namespace fl::test {

namespace {

// This limit applies to each byte of the display number, not to the read as a whole.
constexpr int kStartTimeoutMs = 20000;

// The display number Xvfb writes to the -displayfd pipe once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  char c = 0;
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // A timeout or a poll error gives an empty string, and so does end of file once the child has
    // exited; the server then counts as not running.
    if (poll(&waiting, 1, kStartTimeoutMs) <= 0) return {};
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return text;
    text += c;
  }
}

}  // namespace

std::uint32_t AllocateColour(Display* display, int red, int green, int blue, unsigned long& pixel) {
  XColor colour{};
  // This widens 8-bit channels to X's 16-bit ones: 255 * 257 = 65535 and 128 * 257 = 32896.
  colour.red = static_cast<unsigned short>(red * 257);
  colour.green = static_cast<unsigned short>(green * 257);
  colour.blue = static_cast<unsigned short>(blue * 257);
  if (XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour) == 0) return 0;
  pixel = colour.pixel;
  // The channels are built from what XAllocColor granted, cut back to 8 bits, so they can differ
  // from the request on a visual with fewer levels.
  return 0xFF000000u | (colour.red >> 8u) << 16 | (colour.green >> 8u) << 8 | (colour.blue >> 8u);
}

XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& extra) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the exec'd Xvfb; only the dup below, which lacks that
  // flag, reaches it.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    const int display_fd = dup(fds[1]);  // the copy survives exec
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(display_fd), "-screen", "0", screen,
                                   "-nolisten", "tcp", "-noreset"};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp("Xvfb", argv.data());
    // This is reached only when exec fails; _exit skips the forked copy's destructors, and the
    // write end closes so the parent's read sees end of file.
    _exit(127);
  }
  // The parent must drop its write end, or a dead child would never produce end of file and the
  // read would wait out the timeout.
  close(fds[1]);
  // When fork fails, pid_ is -1, reading is skipped and the destructor does nothing.
  if (pid_ > 0) {
    const std::string number = ReadDisplayNumber(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  close(fds[0]);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waiting reaps the child so no zombie is left behind, and blocks until Xvfb has exited.
  waitpid(pid_, nullptr, 0);
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  // The old value is saved before the change; a variable that was unset is unset again by the
  // destructor.
  if (const char* old = getenv(name)) previous_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

bool SetServerResources(const std::string& resources) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // PropModeReplace replaces the whole database rather than adding to it.
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  // XSync waits until the server has applied the change, so a later connection sees the new
  // resources.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace fl::test
