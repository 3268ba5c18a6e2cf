#include "platform/posix/PosixSaverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace fl {
namespace {

constexpr std::chrono::seconds kGrace{3};
constexpr std::chrono::milliseconds kPoll{20};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeChild(const std::vector<char*>& argv, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);  // the parent died before the line above
  // What the caller ignores or blocks (a background job ignores SIGINT) is
  // not the run's choice: it ends on the signals a session sends.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) ::signal(signal, SIG_DFL);
  const int input = open("/dev/null", O_RDONLY);
  if (input >= 0 && input != 0) {
    dup2(input, 0);
    close(input);
  }
  closefrom(3);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

bool PosixSaverProcess::Start() {
  if (Running()) return true;
  const std::vector<std::string> arguments = arguments_();
  if (arguments.empty() || arguments[0].empty()) return false;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) BecomeChild(argv, parent);
  pid_ = child;
  return true;
}

bool PosixSaverProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, WNOHANG);
  if (ended == 0 || (ended < 0 && errno == EINTR)) return true;
  pid_ = -1;
  return false;
}

void PosixSaverProcess::End() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Running()) return;
    std::this_thread::sleep_for(kPoll);
  }
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace fl
