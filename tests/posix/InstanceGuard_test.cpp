#include "platform/posix/PosixInstanceGuard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fl {
namespace {

class InstanceGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/guard-test-XXXXXX";
    folder_ = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    unlink(PosixInstanceGuard::RuntimeLockPath(kName).c_str());
    rmdir(folder_.c_str());
  }

  // A child process that takes the guard, reports through a pipe and waits to be killed.
  pid_t StartHolder() {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(report[0]);
      PosixInstanceGuard guard;
      char held = guard.Acquire(kName) ? 1 : 0;
      (void)!write(report[1], &held, 1);
      for (;;) pause();
    }
    close(report[1]);
    char held = 0;
    EXPECT_EQ(read(report[0], &held, 1), 1);
    close(report[0]);
    EXPECT_EQ(held, 1);
    return pid;
  }

  static constexpr const char* kName = "Frostlight Screensaver 2.0";
  std::string folder_;
};

TEST_F(InstanceGuardTest, SecondHolderIsRefusedUntilTheFirstDies) {
  pid_t holder = StartHolder();
  PosixInstanceGuard second;
  EXPECT_FALSE(second.Acquire(kName));

  // A killed holder never blocks the next instance: the system drops the lock.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(second.Acquire(kName));
  EXPECT_EQ(PosixInstanceGuard::RuntimeLockPath(kName), folder_ + "/Frostlight Screensaver 2.0.lock");
}

TEST_F(InstanceGuardTest, ReleaseLetsAnotherTakeIt) {
  PosixInstanceGuard first;
  PosixInstanceGuard second;
  ASSERT_TRUE(first.Acquire(kName));
  EXPECT_FALSE(second.Acquire(kName));
  first.Release();
  EXPECT_TRUE(second.Acquire(kName));
}

// Without a runtime folder the lock lives in a private folder of the temporary
// folder, which the first instance makes for its user alone.
class PrivateLockFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/guard-tmp-XXXXXX";
    temporary_ = mkdtemp(pattern);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary_.c_str(), 1);
    folder_ = PosixInstanceGuard::PrivateLockFolder(kName);
  }
  void TearDown() override {
    unsetenv("TMPDIR");
    EXPECT_EQ(std::system(("rm -rf '" + temporary_ + "'").c_str()), 0);
  }

  static constexpr const char* kName = "Frostlight Screensaver 2.0";
  std::string temporary_;
  std::string folder_;
};

TEST_F(PrivateLockFolderTest, MadeForTheUserAloneAndLocked) {
  EXPECT_EQ(folder_, temporary_ + "/Frostlight Screensaver 2.0-" + std::to_string(geteuid()));
  PosixInstanceGuard first;
  PosixInstanceGuard second;
  ASSERT_TRUE(first.Acquire(kName));
  EXPECT_FALSE(second.Acquire(kName));
  struct stat info {};
  ASSERT_EQ(lstat(folder_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(access((folder_ + "/" + kName + ".lock").c_str(), F_OK), 0);
}

// A name that another user could have made first, or a folder others may
// write in, holds no lock of ours: the program runs unguarded rather than
// being kept from running by a lock someone else holds.
TEST_F(PrivateLockFolderTest, AFolderNotTheUsersAloneIsNotUsed) {
  const std::string elsewhere = temporary_ + "/elsewhere";
  const struct Case {
    const char* name;
    std::string make;
  } cases[] = {
      {"open to all", "mkdir -m 777 '" + folder_ + "'"},
      {"a link to a private folder", "mkdir -m 700 '" + elsewhere + "' && ln -s '" + elsewhere + "' '" + folder_ + "'"},
      {"a file", "touch '" + folder_ + "'"},
      {"another user's", geteuid() == 0 ? "mkdir -m 700 '" + folder_ + "' && chown 65534 '" + folder_ + "'" : ""},
  };
  for (const Case& c : cases) {
    if (c.make.empty()) continue;  // only root can give a folder away
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "' '" + elsewhere + "' && " + c.make).c_str()), 0) << c.name;
    PosixInstanceGuard first;
    PosixInstanceGuard second;
    EXPECT_TRUE(first.Acquire(kName)) << c.name;
    EXPECT_TRUE(second.Acquire(kName)) << c.name;
    EXPECT_NE(access((folder_ + "/" + kName + ".lock").c_str(), F_OK), 0) << c.name;
    EXPECT_NE(access((elsewhere + "/" + kName + ".lock").c_str(), F_OK), 0) << c.name;
  }
}

}  // namespace
}  // namespace fl
