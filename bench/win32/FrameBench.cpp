// Frame cost of the real screensaver loop on Direct3D 9, for Windows under
// Wine: the same frames as the Linux frame_bench measures (a full-screen
// picture background, N rotated alpha-modulated flakes), without vsync and
// without the 5 ms rest. Cost is CPU time per frame of this process (Wine,
// Direct3D on OpenGL, the rasteriser's threads) plus the X server's, read from
// /proc through Wine's Z: drive, over 5 rounds; the figure is their median.
// The wall time per frame is printed too.
//
//   frame_bench.exe            N = 500 and 2000, flake size 17
//   frame_bench.exe N SIZE     one case alone
//
// Needs a 1920 x 1080 display (bench/run.sh frame_bench.exe starts one).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchScene.h"
#include "platform/InputDevice.h"
#include "platform/Platform.h"
#include "platform/picture/PictureDrawing.h"
#include "platform/win32/display/D3d9Screen.h"
#include "platform/win32/display/DisplayWindow.h"
#include "platform/win32/system/Win32Clock.h"
#include "platform/win32/system/Win32FileSystem.h"
#include "platform/win32/system/Win32Text.h"
#include "process/Process.h"
#include "saver/BmpWriter.h"
#include "saver/ScreenRun.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 200;
constexpr int kRounds = 5;

// User plus system seconds of a Unix process from its /proc stat line.
double UnixCpuSeconds(const std::string& process) {
  std::ifstream file("Z:\\proc\\" + process + "\\stat");
  std::string line;
  if (!std::getline(file, line)) return 0;
  // The fields after the command name, which may hold blanks, in brackets.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field && index <= 15; ++index) {
    if (index >= 14) ticks += std::atof(field.c_str());
  }
  return ticks / 100.0;  // USER_HZ
}

// Under Wine /proc/self names the wine server, which opens the file; our own
// Unix process is the one whose command starts with this program (the scripts
// that started it name it later on their command lines).
std::string OwnUnixProcess() {
  static std::string own;
  if (!own.empty()) return own;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("Z:\\proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "cmdline");
    const std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string program = command.substr(0, command.find('\0'));
    if (program.ends_with("frame_bench.exe")) return own = name;
  }
  return own = "self";
}

double CpuSeconds() {
  const char* server = std::getenv("BENCH_XSERVER_PID");
  return UnixCpuSeconds(OwnUnixProcess()) + (server && *server ? UnixCpuSeconds(server) : 0);
}

class NoRestClock : public fl::Win32Clock {
 public:
  void Sleep(int) override {}
};

// Ends the run after the measured frames and meters the CPU they took.
class CountingInput : public fl::InputDevice {
 public:
  bool InitMouse() override { return true; }
  bool InitKeyboard() override { return true; }
  void ReadKeys(fl::KeyStates& down) override { down.fill(false); }
  fl::MouseMotion ReadMouse() override {
    ++reads_;
    if (reads_ == kWarmUpFrames) {
      cpu_ = CpuSeconds();
      wall_ = GetTickCount64();
    }
    if (reads_ == kWarmUpFrames + kFrames) {
      cpu_ = CpuSeconds() - cpu_;
      wall_ = GetTickCount64() - wall_;
      return {0, 0, 1};  // a wheel notch ends the run
    }
    return {};
  }
  double CpuMilliseconds() const { return 1000 * cpu_ / kFrames; }
  double WallMilliseconds() const { return static_cast<double>(wall_) / kFrames; }

 private:
  int reads_ = 0;
  double cpu_ = 0;
  ULONGLONG wall_ = 0;
};

struct Program {
  fl::Win32FileSystem files;
  NoRestClock clock;
  fl::DisplayWindow window;
  fl::D3d9Screen screen{window, false};
};

std::string BackgroundFile() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return fl::bench::BenchBackground(fl::Narrow(folder), "frame-bench-" + std::to_string(GetCurrentProcessId()) + ".bmp",
                                    kWidth, kHeight);
}

// CPU and wall milliseconds per frame.
std::pair<double, double> RunProgramLoop(int flakes, int flakeSize) {
  fl::bench::UseBenchScene(kWidth, kHeight, BackgroundFile(), flakes, flakeSize);
  CountingInput input;
  fl::Sys().input = &input;
  fl::ScreenRun();
  fl::Sys().input = nullptr;
  return {input.CpuMilliseconds(), input.WallMilliseconds()};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  static Program program;
  fl::Platform& table = fl::Sys();
  table.files = &program.files;
  table.clock = &program.clock;
  table.screen = &program.screen;
  fl::DesktopMode = {kWidth, kHeight, 32};
  fl::BuildTextTable();

  std::vector<int> counts = {500, 2000};
  int flakeSize = 17;
  if (argc == 3) {
    counts = {std::atoi(argv[1])};
    flakeSize = std::atoi(argv[2]);
  }
  std::printf("Direct3D 9; CPU per frame, this process (Unix process %s) plus the X server\n",
              OwnUnixProcess().c_str());
  for (int flakes : counts) {
    std::vector<double> cpu, wall;
    for (int round = 0; round < kRounds; ++round) {
      const auto [cpuMs, wallMs] = RunProgramLoop(flakes, flakeSize);
      cpu.push_back(cpuMs);
      wall.push_back(wallMs);
    }
    std::printf("N=%d flakesize=%d: program %.2f ms/frame CPU, %.2f ms/frame wall (medians of %d rounds)\n", flakes,
                flakeSize, Median(cpu), Median(wall), kRounds);
    std::fflush(stdout);
  }
  program.files.RemoveFile(BackgroundFile());
  return 0;
}
