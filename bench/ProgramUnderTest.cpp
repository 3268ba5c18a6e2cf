/*
 * Runs whole programs under the benchmark's X server and measures them from outside. A
 * ConfigFolder makes a private temporary folder with a config.ini; Launch forks a child whose
 * config, home and runtime folders all point there, with its output discarded; Stop ends and reaps
 * it. CpuSeconds and ResidentMegabytes read a running process's /proc files. PaintDesktop leaves a
 * fixed picture on the root window, and FirstFrameWatch samples the root window once when built
 * and again at each Seen call, to tell when snow first appears over that picture.
 */
#include "bench/ProgramUnderTest.h"

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace fl::bench {

pid_t XServerPid() {
  const char* text = std::getenv("BENCH_XSERVER_PID");
  return text ? static_cast<pid_t>(std::atol(text)) : 0;
}

std::string ProgramPath() {
  const char* text = std::getenv("BENCH_PROGRAM");
  return text ? text : "build/frostlight";
}

ConfigFolder::ConfigFolder(const std::vector<std::string>& lines) {
  char name[] = "/tmp/frostlight-bench-XXXXXX";
  // mkdtemp fills in the X's of name in place; if it fails, path_ becomes /tmp itself, which the
  // destructor leaves alone.
  path_ = mkdtemp(name) ? name : "/tmp";  // mode 0700, as a runtime folder must be
  const std::filesystem::path data = std::filesystem::path(path_) / "Larkmoor" / "Frostlight Screensaver";
  std::filesystem::create_directories(data);
  std::ofstream ini(data / "config.ini", std::ios::binary);
  // UTF-8 byte-order mark and CRLF line ends; each given line becomes one key of the [Screensaver]
  // section, such as "flakes = 500".
  ini << "\xEF\xBB\xBF\r\n[Screensaver]\r\n";
  for (const std::string& line : lines) ini << line << "\r\n";
}

ConfigFolder::~ConfigFolder() {
  std::error_code ignored;
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
}

pid_t Launch(const std::vector<std::string>& argv, const std::string& configHome) {
  const pid_t pid = fork();
  // The parent gets the child's pid, or -1 when fork fails; only the child goes on past this line.
  if (pid != 0) return pid;
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  setenv("HOME", configHome.c_str(), 1);
  // The single-instance lock lives here: other runs on this machine must not
  // make the measured one give way.
  setenv("XDG_RUNTIME_DIR", configHome.c_str(), 1);
  // The shell opener must never reach a browser.
  setenv("FROSTLIGHT_VENDOR_HOST", "127.0.0.1:9", 1);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The child's output is discarded so it cannot mix with the results the benchmark prints.
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  execv(args[0], args.data());
  // Reached only if execv fails; _exit skips the atexit handlers and stdio buffers copied from the
  // parent, and 127 marks the failure.
  _exit(127);
}

void Stop(pid_t pid) {
  // Passing 0 or -1 to kill would signal a whole process group or every process, so those values
  // are skipped.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  // Fields after the command name, which may hold blanks and ends at the last ')'.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // Counting from field 3 after the command name, fields 14 and 15 are user and system time in
  // clock ticks; 250 plus 50 ticks at 100 ticks a second give 3.0 seconds.
  for (int index = 3; index <= 15 && rest >> field; ++index) {
    if (index == 14) user = std::stoull(field);
    if (index == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // VmRSS is in kB, so 51200 kB reads as 50.0 MB.
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PaintDesktop(Display* display) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  const Window root = RootWindow(display, screen);
  Pixmap pixmap = XCreatePixmap(display, root, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                static_cast<unsigned>(DefaultDepth(display, screen)));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  // Bands of colour: a picture, not one flat colour, under the snow.
  for (int x = 0; x < width; x += 8) {
    // Red grows with the column and blue with the row, from 0 up to just under 255, with green
    // fixed; x = 960 on a 1920-wide screen gives red 127.
    const unsigned long red = static_cast<unsigned long>(x * 255 / width);
    for (int y = 0; y < height; y += 8) {
      const unsigned long blue = static_cast<unsigned long>(y * 255 / height);
      XSetForeground(display, gc, (red << 16) | (0x50ul << 8) | blue);
      XFillRectangle(display, pixmap, gc, x, y, 8, 8);
    }
  }
  // The server keeps the background after the pixmap is freed; XClearWindow repaints with it and
  // XSync waits until that is done.
  XSetWindowBackgroundPixmap(display, root, pixmap);
  XClearWindow(display, root);
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);
  XSync(display, False);
}

struct FirstFrameWatch::Shared {
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
};

namespace {

// On 1920 x 1080 this keeps 480 x 270 = 129600 samples.
constexpr int kStep = 4;  // every 4th pixel of every 4th row

std::vector<unsigned> Sample(const XImage& image) {
  std::vector<unsigned> samples;
  for (int y = 0; y < image.height; y += kStep) {
    for (int x = 0; x < image.width; x += kStep) {
      // Only the low 24 bits are kept, so bits above the colour do not count as a change.
      samples.push_back(static_cast<unsigned>(XGetPixel(const_cast<XImage*>(&image), x, y)) & 0xFFFFFFu);
    }
  }
  return samples;
}

}  // namespace

FirstFrameWatch::FirstFrameWatch(Display* display) : display_(display), shared_(new Shared) {
  const int screen = DefaultScreen(display);
  shared_->image = XShmCreateImage(display, DefaultVisual(display, screen),
                                   static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                   &shared_->segment, static_cast<unsigned>(DisplayWidth(display, screen)),
                                   static_cast<unsigned>(DisplayHeight(display, screen)));
  shared_->segment.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(shared_->image->bytes_per_line) * shared_->image->height,
             IPC_CREAT | 0600);
  // The same memory backs both the segment and the image, so XShmGetImage fills image->data
  // directly.
  shared_->segment.shmaddr = shared_->image->data = static_cast<char*>(shmat(shared_->segment.shmid, nullptr, 0));
  shared_->segment.readOnly = False;
  XShmAttach(display, &shared_->segment);
  XShmGetImage(display, DefaultRootWindow(display), shared_->image, 0, 0, AllPlanes);
  // This first capture is the baseline every later Seen compares against, so it must happen before
  // the program draws.
  desktop_ = Sample(*shared_->image);
}

FirstFrameWatch::~FirstFrameWatch() {
  XShmDetach(display_, &shared_->segment);
  // The server must have let go of the segment before the image is destroyed and the segment
  // removed.
  XSync(display_, False);
  XDestroyImage(shared_->image);
  shmdt(shared_->segment.shmaddr);
  shmctl(shared_->segment.shmid, IPC_RMID, nullptr);
  delete shared_;
}

bool FirstFrameWatch::Seen() {
  if (!XShmGetImage(display_, DefaultRootWindow(display_), shared_->image, 0, 0, AllPlanes)) return false;
  const std::vector<unsigned> now = Sample(*shared_->image);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != desktop_[i];
  // Snow: some pixels, never most (a black or blank window is not a frame).
  return changed >= 100 && changed < now.size() / 3;
}

}  // namespace fl::bench
