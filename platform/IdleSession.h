#pragma once
// What the idle watcher needs of the session: how long it has been without
// input, whether a program asked that no screensaver start, whether another
// screensaver already serves it, and a run of the screensaver to start and end.
#include <chrono>
#include <memory>
#include <string>

namespace fl {

class IdleMonitor {
 public:
  enum class State { Active, Idle, Lost };
  virtual ~IdleMonitor() = default;
  // Times a new stretch of idleTime without input, from now on: input before
  // this call does not shorten it.
  virtual void Arm(std::chrono::milliseconds idleTime) = 0;
  // Handles what the session reported, waiting at most `wait` for it. Idle once
  // the armed stretch passed without input; Lost when the session is gone.
  virtual State Wait(std::chrono::milliseconds wait) = 0;
};

// Programs that asked the session not to start a screensaver (video players,
// presentations).
class SessionInhibitors {
 public:
  virtual ~SessionInhibitors() = default;
  // Takes such requests where no other program of the session does.
  virtual void Serve() = 0;
  // Answers the requests that came in since, without waiting.
  virtual void Dispatch() = 0;
  virtual bool Inhibited() = 0;
};

// The screensaver run the watcher starts: this program's -s.
class SaverProcess {
 public:
  virtual ~SaverProcess() = default;
  virtual bool Start() = 0;
  virtual bool Running() = 0;
  // Asks the run to end, ends it when it does not, and waits for it.
  virtual void End() = 0;
};

class IdleSession {
 public:
  virtual ~IdleSession() = default;
  // The screensaver program that already serves this session, empty when none.
  virtual std::string OtherScreensaver() = 0;
  // The session's idle time; null, with the reason in *why, when no source answers.
  virtual std::unique_ptr<IdleMonitor> OpenMonitor(std::string* why) = 0;
  virtual SessionInhibitors& Inhibitors() = 0;
  virtual SaverProcess& Saver() = 0;
};

}  // namespace fl
