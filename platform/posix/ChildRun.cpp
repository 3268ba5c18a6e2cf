#include "platform/posix/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

extern char** environ;

namespace fl {
namespace {

constexpr long kPollNanoseconds = 5'000'000;

// A parent that ignores SIGCHLD has its children reaped by the system, which
// would take the helper's exit code away; the default holds while it runs.
class ChildStatusKept {
 public:
  ChildStatusKept() {
    struct sigaction current {};
    if (sigaction(SIGCHLD, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      sigemptyset(&standard.sa_mask);
      restore_ = sigaction(SIGCHLD, &standard, &previous_) == 0;
    }
  }
  ~ChildStatusKept() {
    if (restore_) sigaction(SIGCHLD, &previous_, nullptr);
  }
  ChildStatusKept(const ChildStatusKept&) = delete;
  ChildStatusKept& operator=(const ChildStatusKept&) = delete;

 private:
  struct sigaction previous_ {};
  bool restore_ = false;
};

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Our display connections and files are none of the helper's business.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that whatever the helper starts can be ended with it.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, ours;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigemptyset(&ours);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&ours, signal);
  posix_spawnattr_setsigdefault(&attributes, &ours);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

// The helper is not reaped yet, so its group id is still its own to kill.
void EndGroup(pid_t child) {
  kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<int> RunChild(const std::vector<std::string>& arguments, std::chrono::milliseconds limit,
                            const std::function<bool()>& giveUp) {
  if (arguments.empty() || arguments[0].empty()) return std::nullopt;
  ChildStatusKept keep;
  const pid_t child = Spawn(arguments);
  if (child <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    if (ended < 0 && errno != EINTR) return std::nullopt;
    if ((giveUp && giveUp()) || std::chrono::steady_clock::now() >= deadline) {
      EndGroup(child);
      return std::nullopt;
    }
    // A signal cuts the pause short, so that giveUp hears of it at once.
    const timespec pause{0, kPollNanoseconds};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace fl
