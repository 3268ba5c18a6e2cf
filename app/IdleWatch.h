#pragma once
#include <chrono>

namespace fl {

class IdleSession;
class Interruptions;

// The idle watcher: waits until the session has been without input for
// idleTime, starts the screensaver unless a program inhibits it, waits for the
// run to end and watches again. Returns the exit code: 1 when another
// screensaver serves the session or no idle time can be had; 0 once an end
// request came (the run it started ended too) or the session is gone.
int WatchIdle(IdleSession& session, Interruptions& ends, std::chrono::milliseconds idleTime);

}  // namespace fl
