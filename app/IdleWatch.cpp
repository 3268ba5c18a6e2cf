#include "app/IdleWatch.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/IdleSession.h"
#include "platform/Interruptions.h"
#include "process/Process.h"

namespace fl {
namespace {

// How long one look at the session may wait: end requests and inhibit calls
// are answered within it.
constexpr std::chrono::milliseconds kTick{200};

}  // namespace

int WatchIdle(IdleSession& session, Interruptions& ends, std::chrono::milliseconds idleTime) {
  const std::string other = session.OtherScreensaver();
  if (!other.empty()) {
    std::fprintf(stderr, "%s: %s is already this session's screensaver; the idle watcher is not needed\n",
                 ProductName, other.c_str());
    return 1;
  }
  std::string why;
  std::unique_ptr<IdleMonitor> monitor = session.OpenMonitor(&why);
  if (!monitor) {
    std::fprintf(stderr, "%s: cannot tell when this session is idle: %s\n", ProductName, why.c_str());
    return 1;
  }
  SessionInhibitors& inhibitors = session.Inhibitors();
  SaverProcess& saver = session.Saver();
  ends.CatchEndRequests();
  inhibitors.Serve();
  monitor->Arm(idleTime);

  bool running = false;
  for (;;) {
    const IdleMonitor::State state = monitor->Wait(kTick);
    inhibitors.Dispatch();
    if (ends.EndRequest() || state == IdleMonitor::State::Lost) {
      if (running) saver.End();
      return 0;
    }
    if (running) {
      if (saver.Running()) continue;
      // The next run needs a whole new stretch without input, even when the
      // last one ended by itself while the user stayed away.
      running = false;
      monitor->Arm(idleTime);
    } else if (state == IdleMonitor::State::Idle && !inhibitors.Inhibited()) {
      running = saver.Start();
      if (!running) {
        std::fprintf(stderr, "%s: cannot start the screensaver\n", ProductName);
        monitor->Arm(idleTime);
      }
    }
  }
}

}  // namespace fl
