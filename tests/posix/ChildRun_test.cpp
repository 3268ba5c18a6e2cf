#include "platform/posix/ChildRun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/posix/ProgramSearch.h"
#include "tests/fakes/TempFolder.h"

namespace fl {
namespace {

using namespace std::chrono_literals;

std::optional<int> Shell(const std::string& script, std::chrono::milliseconds limit = 10s,
                         const std::function<bool()>& giveUp = {}) {
  return RunChild({"/bin/sh", "-c", script}, limit, giveUp);
}

bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// Running or a zombie nobody reaped yet both count as still there.
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string state;
  if (!(stat >> state >> state >> state)) return true;
  return state == "Z" || state == "X";
}

TEST(ChildRun, GivesTheExitCodeOfAProgramThatEndsByItself) {
  EXPECT_EQ(Shell("exit 0"), 0);
  EXPECT_EQ(Shell("exit 3"), 3);
  // No standard input to wait on: a reader sees its end at once.
  EXPECT_EQ(Shell("read line; exit 4"), 4);
  EXPECT_EQ(Shell("kill -9 $$"), std::nullopt);
  EXPECT_EQ(RunChild({"/nonexistent/helper"}, 10s, {}), std::nullopt);
  EXPECT_EQ(RunChild({}, 10s, {}), std::nullopt);
  EXPECT_TRUE(NoChildLeft());
}

// A helper that hangs, and whatever it started, is gone once RunChild returns,
// whether the time ran out or the caller gave up.
TEST(ChildRun, AHangingHelperAndItsOwnChildrenAreEndedAndReaped) {
  test::TempFolder folder;
  const std::string pidFile = folder / "grandchild";
  const std::string script = "sleep 60 & echo $! >" + pidFile + "; wait";
  auto started = [&] {
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    return pid > 0;
  };
  struct Case {
    std::chrono::milliseconds limit;
    std::function<bool()> giveUp;
  } cases[] = {{2s, {}}, {60s, started}};
  for (const Case& c : cases) {
    unlink(pidFile.c_str());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Shell(script, c.limit, c.giveUp), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_TRUE(NoChildLeft());
    pid_t grandchild = 0;
    std::ifstream(pidFile) >> grandchild;
    ASSERT_GT(grandchild, 0);
    bool gone = false;
    for (int i = 0; i < 100 && !(gone = ProcessGone(grandchild)); ++i) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(gone) << "the helper's own child " << grandchild << " still runs";
  }
}

// A parent that ignores SIGCHLD would lose the exit code to the system.
TEST(ChildRun, AnIgnoredChildSignalDoesNotHideTheExitCode) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &previous);
  EXPECT_EQ(Shell("exit 5"), 5);
  struct sigaction now {};
  sigaction(SIGCHLD, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGCHLD, &previous, nullptr);
}

TEST(ProgramSearch, PathComesFirstThenTheGivenFoldersAndOnlyExecutableFiles) {
  test::TempFolder folder;
  for (const char* name : {"path", "more", "plain", "relative"}) mkdir((folder / name).c_str(), 0755);
  auto file = [&](const std::string& path, mode_t mode) {
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), mode);
  };
  file(folder / "path/helper", 0755);
  file(folder / "more/helper", 0755);
  file(folder / "plain/notes", 0644);
  file(folder / "more/notes", 0755);
  file(folder / "relative/local", 0755);
  const char* saved = getenv("PATH");
  const std::string savedPath = saved ? saved : "";
  const std::vector<std::string> more = {folder / "plain", folder / "more"};

  setenv("PATH", (folder / "path").c_str(), 1);
  EXPECT_EQ(FindProgram("helper", more), folder / "path/helper");
  EXPECT_EQ(FindProgram("notes", more), folder / "more/notes");  // the plain file is passed over
  EXPECT_EQ(FindProgram("missing", more), "");
  EXPECT_EQ(FindProgram("path/helper", {folder.path()}), "");
  unsetenv("PATH");
  EXPECT_EQ(FindProgram("helper", more), folder / "more/helper");
  // A relative entry names the working folder, whatever that is.
  char* workingFolder = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  setenv("PATH", "relative::", 1);
  EXPECT_EQ(FindProgram("local", {}), "");
  EXPECT_EQ(chdir(workingFolder), 0);
  free(workingFolder);
  setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace fl
