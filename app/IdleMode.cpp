/*
 * Checks the idle time, takes a single-instance guard named apart from the screensaver's, runs
 * WatchIdle and ends the process with its code.
 */
#include "app/IdleMode.h"

#include <cstdio>

#include "app/IdleWatch.h"
#include "platform/IdleSession.h"
#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "process/Process.h"

namespace fl {

void IdleWatchMode(const CommandLine& line) {
  if (!line.idleTime) {
    std::fprintf(stderr,
                 "%s: --idle takes the minutes without input before the screensaver starts, "
                 "a decimal number from 0.017 (one second) to 1440, e.g. --idle 10\n",
                 ProductName);
    EndProcess(1);
  }
  // Where the platform has no guard, no check for another watcher is made.
  if (Sys().guard && !Sys().guard->Acquire(AppTitle() + " idle watcher")) {
    std::fprintf(stderr, "%s: an idle watcher already runs in this session\n", ProductName);
    EndProcess(1);
  }
  const int code = WatchIdle(*Sys().idleSession, *Sys().interruptions, *line.idleTime);
  if (Sys().guard) Sys().guard->Release();
  EndProcess(code);
}

}  // namespace fl
