#include "app/IdleWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/IdleSession.h"
#include "tests/fakes/FakeServices.h"

namespace fl {
namespace {

using State = IdleMonitor::State;
using Log = std::vector<std::string>;

// A session that answers each look of the watcher from a script, and logs what
// the watcher did. Past the script's end, an end request (SIGTERM) comes.
class ScriptedSession : public IdleSession, SessionInhibitors, SaverProcess {
 public:
  std::vector<State> looks;
  int inhibitedLooks = 0;  // the first looks during which a program inhibits
  int runLooks = 2;        // looks a run lasts before it ends by itself
  bool startFails = false;
  std::string other;
  bool noMonitor = false;
  test::FakeInterruptions ends;
  Log log;

  std::string OtherScreensaver() override { return other; }
  std::unique_ptr<IdleMonitor> OpenMonitor(std::string* why) override {
    if (noMonitor) {
      *why = "none";
      return nullptr;
    }
    return std::make_unique<Monitor>(*this);
  }
  SessionInhibitors& Inhibitors() override { return *this; }
  SaverProcess& Saver() override { return *this; }

 private:
  class Monitor : public IdleMonitor {
   public:
    explicit Monitor(ScriptedSession& session) : s_(session) {}
    void Arm(std::chrono::milliseconds idleTime) override {
      EXPECT_EQ(idleTime.count(), 3000);
      s_.log.push_back("arm");
    }
    State Wait(std::chrono::milliseconds) override {
      if (++s_.look > static_cast<int>(s_.looks.size())) {
        s_.ends.request = 143;
        return State::Active;
      }
      return s_.looks[s_.look - 1];
    }

   private:
    ScriptedSession& s_;
  };

  void Serve() override { log.push_back("serve"); }
  void Dispatch() override {}
  bool Inhibited() override { return look <= inhibitedLooks; }
  bool Start() override {
    log.push_back(startFails ? "start failed" : "start");
    runLeft_ = runLooks;
    return !startFails;
  }
  bool Running() override { return runLeft_-- > 0; }
  void End() override { log.push_back("end"); }

  int look = 0;
  int runLeft_ = 0;
};

int Watch(ScriptedSession& session) { return WatchIdle(session, session.ends, std::chrono::milliseconds(3000)); }

TEST(IdleWatch, StartsWhenIdleAndWatchesAgainAfterTheRun) {
  ScriptedSession session;
  // The run lasts looks 3 and 4 and is over at look 5, which was idle too but
  // counts nothing: the next run needs a new idle stretch (look 7).
  session.looks = {State::Active, State::Idle, State::Idle, State::Idle, State::Idle, State::Active, State::Idle};
  EXPECT_EQ(Watch(session), 0);
  // The end request during the second run ends that run too.
  EXPECT_EQ(session.log, (Log{"serve", "arm", "start", "arm", "start", "end"}));
}

TEST(IdleWatch, InhibitedSessionStartsNothingUntilReleased) {
  ScriptedSession session;
  session.looks.assign(6, State::Idle);
  session.inhibitedLooks = 6;
  EXPECT_EQ(Watch(session), 0);
  EXPECT_EQ(session.log, (Log{"serve", "arm"}));

  ScriptedSession released;
  released.looks.assign(6, State::Idle);
  released.inhibitedLooks = 3;
  released.runLooks = 10;
  EXPECT_EQ(Watch(released), 0);
  EXPECT_EQ(released.log, (Log{"serve", "arm", "start", "end"}));
}

TEST(IdleWatch, LostSessionEndsTheRun) {
  ScriptedSession session;
  session.looks = {State::Idle, State::Idle, State::Lost};
  session.runLooks = 10;
  EXPECT_EQ(Watch(session), 0);
  EXPECT_EQ(session.log, (Log{"serve", "arm", "start", "end"}));
}

TEST(IdleWatch, FailedStartWaitsForTheNextIdleStretch) {
  ScriptedSession session;
  session.looks = {State::Idle, State::Active};
  session.startFails = true;
  EXPECT_EQ(Watch(session), 0);
  EXPECT_EQ(session.log, (Log{"serve", "arm", "start failed", "arm"}));
}

TEST(IdleWatch, RefusesBesideAnotherScreensaverOrWithoutIdleTime) {
  ScriptedSession besideOther;
  besideOther.other = "XScreenSaver";
  ScriptedSession blind;
  blind.noMonitor = true;
  for (ScriptedSession* session : {&besideOther, &blind}) {
    session->looks.assign(3, State::Idle);
    EXPECT_EQ(Watch(*session), 1);
    EXPECT_TRUE(session->log.empty());
    EXPECT_FALSE(session->ends.catching);
  }
}

}  // namespace
}  // namespace fl
