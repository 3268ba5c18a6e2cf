// Cost of a desktop capture (what the screen shows, written as a BMP file) by the
// program's own path against a floor doing the same work with nothing around
// it: one shared-memory read of the root window, a conversion of its rows to
// 24-bit BMP rows (bottom-up, padded), one write. Side by side in one run,
// alternating which goes first.
// Prints both and ends with "capture-cost-ratio: <ratio>".
// Needs an X display of 1920 x 1080 (bench/run.sh capture_bench starts one).
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "saver/ScreenBitmap.h"

// Last: Xlib's macros (None, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRepetitions = 20;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The floor: the server's copy of the screen through shared memory, turned
// into BMP rows and written at once. Assumes the 32-bit little-endian
// 0x00RRGGBB pixels of a 24-bit TrueColor screen, which the benchmark's Xvfb has.
class BareCapture {
 public:
  explicit BareCapture(Display* display) : display_(display) {
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                             ZPixmap, nullptr, &segment_, kWidth, kHeight);
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * kHeight, IPC_CREAT | 0600);
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    XShmAttach(display, &segment_);
  }
  ~BareCapture() {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
    shmctl(segment_.shmid, IPC_RMID, nullptr);
  }

  double Run(const std::string& path) {
    const Clock::time_point start = Clock::now();
    if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes)) return -1;
    constexpr std::size_t kRow = (kWidth * 3 + 3) / 4 * 4;
    std::vector<unsigned char> file(54 + kRow * kHeight);  // headers left zero: their cost is nil
    for (int y = 0; y < kHeight; ++y) {
      const auto* source = reinterpret_cast<const std::uint32_t*>(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line);
      unsigned char* row = file.data() + 54 + static_cast<std::size_t>(kHeight - 1 - y) * kRow;
      for (int x = 0; x < kWidth; ++x) {
        row[3 * x] = static_cast<unsigned char>(source[x]);
        row[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
        row[3 * x + 2] = static_cast<unsigned char>(source[x] >> 16);
      }
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = false;
    if (fd >= 0) {
      written = write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size());
      close(fd);
    }
    const double spent = Milliseconds(start);
    return written ? spent : -1;
  }

 private:
  Display* display_;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
};

double ProgramCapture(const std::string& path) {
  const Clock::time_point start = Clock::now();
  fl::SaveScreenBitmap(path, kWidth, kHeight, 24);
  return Milliseconds(start);
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("no X display\n");
    return 1;
  }
  fl::PosixFileSystem files;
  fl::X11ScreenGrabber grabber;
  fl::Sys().files = &files;
  fl::Sys().grabber = &grabber;

  const std::string programFile = "/tmp/capture-bench-program-" + std::to_string(getpid()) + ".bmp";
  const std::string bareFile = "/tmp/capture-bench-bare-" + std::to_string(getpid()) + ".bmp";
  std::optional<BareCapture> bare(std::in_place, display);
  ProgramCapture(programFile);  // warm-up
  bare->Run(bareFile);

  std::vector<double> program, floor;
  for (int i = 0; i < kRepetitions; ++i) {
    if (i % 2 == 0) {
      program.push_back(ProgramCapture(programFile));
      floor.push_back(bare->Run(bareFile));
    } else {
      floor.push_back(bare->Run(bareFile));
      program.push_back(ProgramCapture(programFile));
    }
  }
  std::remove(programFile.c_str());
  std::remove(bareFile.c_str());
  bare.reset();  // before its display goes
  XCloseDisplay(display);

  const double programMs = Median(program), bareMs = Median(floor);
  if (bareMs <= 0) {
    std::printf("the bare capture failed\n");
    return 1;
  }
  std::printf("capture 1920 x 1080 at 24 bits: program %.2f ms, floor (XShmGetImage, 24-bit rows, one write) %.2f ms "
              "(medians of %d)\n",
              programMs, bareMs, kRepetitions);
  std::printf("capture-cost-ratio: %.3f\n", programMs / bareMs);
  return 0;
}
