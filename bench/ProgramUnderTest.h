#pragma once
// Whole programs under a benchmark's X server: start one, tell when its first
// frame shows, and read what it costs from /proc.
#include <sys/types.h>

#include <string>
#include <vector>

struct _XDisplay;

namespace fl::bench {

// The X server the benchmark runs on (bench/run.sh exports its process id as
// BENCH_XSERVER_PID); 0 when unknown.
pid_t XServerPid();
// The program to measure (bench/run.sh exports BENCH_PROGRAM).
std::string ProgramPath();

// A private config folder holding a config.ini with these [Screensaver] keys,
// removed again at the end.
class ConfigFolder {
 public:
  explicit ConfigFolder(const std::vector<std::string>& lines);
  ~ConfigFolder();
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Starts argv[0] with the given arguments and XDG_CONFIG_HOME; -1 on failure.
pid_t Launch(const std::vector<std::string>& argv, const std::string& configHome);
// SIGTERM, then waits for the process.
void Stop(pid_t pid);

// User plus system CPU time of a process so far, in seconds; -1 when gone.
double CpuSeconds(pid_t pid);
// Resident memory of a process now, in megabytes; -1 when gone.
double ResidentMegabytes(pid_t pid);
double NowSeconds();

// Paints the root window with a colour ramp that stays after the call (the
// desktop under the snow).
void PaintDesktop(_XDisplay* display);

// Watches the screen for the first frame of snow: the desktop as it was when
// armed, with a few (not most) pixels changed. Arm before starting the program.
class FirstFrameWatch {
 public:
  explicit FirstFrameWatch(_XDisplay* display);
  ~FirstFrameWatch();
  FirstFrameWatch(const FirstFrameWatch&) = delete;
  FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;
  // One look at the screen: whether it shows such a frame now.
  bool Seen();

 private:
  struct Shared;
  _XDisplay* display_;
  Shared* shared_;
  std::vector<unsigned> desktop_;
};

}  // namespace fl::bench
