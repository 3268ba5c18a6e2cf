// Frame cost of the real screensaver loop against a bare SDL loop that draws the
// same frame with none of the program's code, side by side in one run, and the
// peak memory of a run with many flakes against one with few. Cost is CPU time
// per frame, the benchmark's own plus the X server's (which shows the frames),
// over 7 rounds that alternate which loop goes first; the ratio is the median
// of the rounds' ratios. Both loops draw with the renderer the program chooses.
//
//   frame_bench                 all cases, ending with "frame-cost-ratio N=2000: <ratio>"
//   frame_bench N SIZE          one case alone
//   frame_bench --memory N      one run of N flakes; prints its peak resident size
//   frame_bench --pace [N]      the real loop, paced, for 20 s at N flakes (500);
//                               ends with "frames-per-second: <fps>"
//
// Needs an X display with a 1920 x 1080 mode (bench/run.sh frame_bench starts one).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "process/Process.h"
#include "bench/BareSdlLoop.h"
#include "bench/BenchScene.h"
#include "bench/ProgramUnderTest.h"
#include "platform/InputDevice.h"
#include "platform/Platform.h"
#include "platform/picture/PictureDrawing.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/x11/OpenGlProbe.h"
#include "saver/BmpWriter.h"
#include "saver/ScreenRun.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 200;
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// CPU seconds of this process and of the X server between Start and Stop.
class CpuMeter {
 public:
  void Start() {
    own_ = ProcessCpuSeconds();
    server_ = ServerSeconds();
  }
  void Stop() {
    own_ = ProcessCpuSeconds() - own_;
    server_ = ServerSeconds() - server_;
  }
  double Milliseconds(int frames) const { return 1000 * (own_ + server_) / frames; }

 private:
  static double ServerSeconds() {
    const pid_t server = fl::bench::XServerPid();
    return server ? std::max(0.0, fl::bench::CpuSeconds(server)) : 0;
  }
  double own_ = 0;
  double server_ = 0;
};

// The loop's 5 ms rest after each flip is left out: it is idle time, not cost.
class NoRestClock : public fl::PosixClock {
 public:
  void Sleep(int) override {}
};

// Ends the run after the measured frames and meters the CPU they took.
class CountingInput : public fl::InputDevice {
 public:
  explicit CountingInput(int frames) : frames_(frames) {}
  bool InitMouse() override { return true; }
  bool InitKeyboard() override { return true; }
  void ReadKeys(fl::KeyStates& down) override { down.fill(false); }
  fl::MouseMotion ReadMouse() override {
    ++reads_;
    if (reads_ == kWarmUpFrames) {
      meter_.Start();
      start_ = Clock::now();
    }
    if (reads_ == kWarmUpFrames + frames_) {
      meter_.Stop();
      end_ = Clock::now();
      return {0, 0, 1};  // a wheel notch ends the run
    }
    return {};
  }
  double CpuMillisecondsPerFrame() const { return meter_.Milliseconds(frames_); }
  double FramesPerSecond() const { return frames_ / std::chrono::duration<double>(end_ - start_).count(); }

 private:
  int frames_;
  int reads_ = 0;
  CpuMeter meter_;
  Clock::time_point start_, end_;
};

struct Program {
  fl::PosixFileSystem files;
  NoRestClock clock;
  fl::SdlEvents events;
  fl::SdlScreen screen{events, false};
};

Program& Install() {
  static Program program;
  fl::Platform& table = fl::Sys();
  table.files = &program.files;
  table.clock = &program.clock;
  table.screen = &program.screen;
  program.screen.SetSoftwareOpenGlCheck(&fl::OnlySoftwareOpenGlHere);
  return program;
}

// A full-screen background picture as a file, like a user's own.
std::string BackgroundFile() {
  return fl::bench::BenchBackground("/tmp/", "frame-bench-" + std::to_string(getpid()) + ".bmp", kWidth, kHeight);
}

bool SoftwarePath() {
  static const bool software = fl::OnlySoftwareOpenGlHere();
  return software;
}

void ConfigureRun(int flakes, int flakeSize) {
  Install();
  fl::bench::UseBenchScene(kWidth, kHeight, BackgroundFile(), flakes, flakeSize);
}

double RunProgramLoop(int flakes, int flakeSize) {
  ConfigureRun(flakes, flakeSize);
  CountingInput input(kFrames);
  fl::Sys().input = &input;
  fl::ScreenRun();
  fl::Sys().input = nullptr;
  return input.CpuMillisecondsPerFrame();
}

// The real loop with its rest and its pacing, as the screensaver runs.
double RunPacedLoop(int flakes, int seconds) {
  Program& program = Install();
  ConfigureRun(flakes, 17);
  fl::PosixClock realClock;
  fl::Sys().clock = &realClock;
  program.screen.SetVsync(true);
  CountingInput input(seconds * 60);
  fl::Sys().input = &input;
  fl::ScreenRun();
  fl::Sys().input = nullptr;
  fl::Sys().clock = &program.clock;
  program.screen.SetVsync(false);
  return input.FramesPerSecond();
}

double RunBareLoop(int flakes, int flakeSize) {
  fl::bench::BareSdlLoopSetup setup;
  setup.width = kWidth;
  setup.height = kHeight;
  setup.flakes = flakes;
  setup.smallestFlake = 1;
  setup.largestFlake = flakeSize;
  setup.warmUpFrames = kWarmUpFrames;
  setup.frames = kFrames;
  setup.software = SoftwarePath();
  CpuMeter meter;
  setup.started = [&] { meter.Start(); };
  setup.finished = [&] { meter.Stop(); };
  if (fl::bench::RunBareSdlLoop(setup) < 0) return -1;
  return meter.Milliseconds(kFrames);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

long MeasureMemory(const char* self, int flakes) {
  std::string command = std::string(self) + " --memory " + std::to_string(flakes);
  FILE* pipe = popen(command.c_str(), "r");
  long kilobytes = -1;
  if (pipe) {
    if (std::fscanf(pipe, "%ld", &kilobytes) != 1) kilobytes = -1;
    pclose(pipe);
  }
  return kilobytes;
}

}  // namespace

int main(int argc, char** argv) {
  fl::DesktopMode = {kWidth, kHeight, 32};
  fl::BuildTextTable();
  if (argc == 3 && std::string(argv[1]) == "--memory") {
    RunProgramLoop(std::atoi(argv[2]), 17);
    std::printf("%ld\n", PeakResidentKilobytes());
    return 0;
  }

  if (argc >= 2 && std::string(argv[1]) == "--pace") {
    const int flakes = argc >= 3 ? std::atoi(argv[2]) : 500;
    const double fps = RunPacedLoop(flakes, 20);
    std::printf("renderer: %s\n", SoftwarePath() ? "software" : "SDL's choice");
    std::printf("frames-per-second: %.2f\n", fps);
    return 0;
  }

  std::printf("renderer: %s; CPU per frame, this process plus the X server\n",
              SoftwarePath() ? "software, straight into the window" : "SDL's choice");
  // frame_bench N SIZE measures that case alone.
  std::vector<int> counts = {0, 500, 2000}, sizes = {17, 50};
  if (argc == 3) {
    counts = {std::atoi(argv[1])};
    sizes = {std::atoi(argv[2])};
  }
  double worstRatioAt2000 = 0;
  for (int flakes : counts) {
    for (int flakeSize : sizes) {
      std::vector<double> program, bare, ratios;
      for (int round = 0; round < kRounds; ++round) {
        // Alternating order: whichever runs second finds caches and the
        // server warmed up.
        double programMs = 0, bareMs = 0;
        if (round % 2 == 0) {
          programMs = RunProgramLoop(flakes, flakeSize);
          bareMs = RunBareLoop(flakes, flakeSize);
        } else {
          bareMs = RunBareLoop(flakes, flakeSize);
          programMs = RunProgramLoop(flakes, flakeSize);
        }
        if (bareMs <= 0) {
          std::printf("no 1920 x 1080 display to measure on\n");
          return 1;
        }
        program.push_back(programMs);
        bare.push_back(bareMs);
        ratios.push_back(programMs / bareMs);
      }
      const double ratio = Median(ratios);
      if (flakes == 2000) worstRatioAt2000 = std::max(worstRatioAt2000, ratio);
      std::printf("N=%d flakesize=%d: program %.2f ms/frame, bare SDL %.2f ms/frame (medians), ratio %.3f "
                  "(median of %d rounds)\n",
                  flakes, flakeSize, Median(program), Median(bare), ratio, kRounds);
      std::fflush(stdout);
    }
  }
  if (argc == 3) return 0;
  const long few = MeasureMemory(argv[0], 10), many = MeasureMemory(argv[0], 2000);
  std::printf("peak memory: 10 flakes %ld KB, 2000 flakes %ld KB, difference %ld KB\n", few, many, many - few);
  std::remove(BackgroundFile().c_str());
  std::printf("frame-cost-ratio N=2000: %.3f\n", worstRatioAt2000);
  return 0;
}
