/*
 * Runs FetchVersionText against loopback servers on the real network and clock. The tests check
 * which text it returns for each response, the exact request it sends, and that it gives up within
 * bounded time on servers that are silent, stall, hold the connection or drop connection attempts.
 */
#include "update/HttpFetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/update/LoopbackServers.h"

namespace fl {
namespace {

using test::DroppingListener;
using test::RefusingPort;
using test::ScriptedServer;
using test::ServerStep;
using Clock = std::chrono::steady_clock;

constexpr const char* kUserAgent = "Frostlight Screensaver 2.0";
// Far above a loopback exchange, far below the ten-second wait: a fetch that
// ought to end at once but waits out the limit fails this.
constexpr long kPromptMs = 5000;

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string UrlOf(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/files/frostlight.dat"; }

class HttpFetchTest : public testing::Test {
 protected:
  // Swaps in the real network and clock in place of fakes and calls StartNetwork before each test;
  // TearDown restores the saved table.
  void SetUp() override {
    saved_ = Sys();
    Sys().network = &test::SystemNetwork();
    Sys().clock = &test::SystemClock();
    StartNetwork();
  }
  void TearDown() override { Sys() = saved_; }

 private:
  Platform saved_;
};

TEST_F(HttpFetchTest, ReadsTheBodyOfWhatTheServerSends) {
  const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
  // Headers that push the body to a given offset of the response.
  auto paddedHead = [](std::size_t bodyOffset) {
    std::string start = "HTTP/1.0 200 OK\r\nX-Padding: ";
    // The 4 counts the closing "\r\n\r\n" and the start is 28 bytes, so paddedHead(2045) adds 2013
    // x's and the body begins at byte 2045. That leaves room for exactly "201" within 2048 bytes,
    // while at 2046 only "21" fits.
    return start + std::string(bodyOffset - start.size() - 4, 'x') + "\r\n\r\n";
  };
  struct Case {
    const char* name;
    std::vector<ServerStep> script;
    std::string expected;
  };
  // The body is read after its leading spaces and keeps at most three characters, so "  2010"
  // gives "201". A non-200 status, LF-only line ends or a head with no blank line all give the
  // empty text.
  const std::vector<Case> cases = {
      {"digits and a line end", {{head + "201\r\n"}}, "201"},
      {"leading spaces, long body", {{head + "  2010"}}, "201"},
      {"full stop", {{head + "2.1"}}, "2.1"},
      {"an error status is no answer", {{"HTTP/1.0 503 Service Unavailable\r\n\r\n503 Service Unavailable"}}, ""},
      {"LF-only lines", {{"HTTP/1.0 200 OK\nContent-Type: text/plain\n\n201\n"}}, ""},
      {"no end of header", {{"HTTP/1.0 200 OK\r\n201"}}, ""},
      {"nothing at all", {}, ""},
      {"pieces joined in order",
       {{"HTTP/1.0 200 OK\r\n\r", 300}, {"\n ", 300}, {"2", 300}, {"01\r\n"}},
       "201"},
      {"response of exactly 2048 bytes", {{paddedHead(2045) + "201"}}, "201"},
      {"bytes past 2048 are not read", {{paddedHead(2046) + "21" + std::string(3000, '9')}}, "21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh server; the time check catches a fetch that waits out its limit
    // instead of ending with the response.
    ScriptedServer server(c.script);
    auto start = Clock::now();
    EXPECT_EQ(FetchVersionText(UrlOf(server.port()), kUserAgent), c.expected);
    EXPECT_LT(MillisecondsSince(start), kPromptMs);
  }
}

TEST_F(HttpFetchTest, SendsTheRequestLinesWithoutPortOrQuery) {
  ScriptedServer server({{"HTTP/1.0 200 OK\r\n\r\n201"}});
  // The URL carries a port and a query, but the expected request drops both: the GET line names
  // only the path and Host names only the host.
  std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/files/frostlight.dat?x=1";
  EXPECT_EQ(FetchVersionText(url, kUserAgent), "201");
  EXPECT_EQ(server.request(),
            "GET /files/frostlight.dat HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: */*\r\n"
            "User-Agent: Frostlight Screensaver 2.0\r\n"
            "Connection: close\r\n"
            "\r\n");
}

TEST_F(HttpFetchTest, AFullBufferEndsTheWaitEvenWhenTheServerKeepsTheConnection) {
  std::string response = "HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, '7');
  // Hold keeps the connection open after the response, so the fetch can end early only because its
  // 2048-byte buffer is full; the body cut to three characters gives "777".
  ScriptedServer server({{response}}, ScriptedServer::Afterwards::Hold);
  auto start = Clock::now();
  EXPECT_EQ(FetchVersionText(UrlOf(server.port()), kUserAgent), "777");
  EXPECT_LT(MillisecondsSince(start), kPromptMs);
}

TEST_F(HttpFetchTest, ASilentServerIsGivenUpOnAfterTenSeconds) {
  // With no steps and Hold, the server sends nothing and never closes, so only the fetch's own
  // ten-second limit ends the wait.
  ScriptedServer server({}, ScriptedServer::Afterwards::Hold);
  auto start = Clock::now();
  EXPECT_EQ(FetchVersionText(UrlOf(server.port()), kUserAgent), "");
  long waited = MillisecondsSince(start);
  std::printf("silent server: the fetch returned after %ld ms\n", waited);
  EXPECT_GE(waited, 10000);  // whole milliseconds, so "more than 10000" may read as 10000
  EXPECT_LT(waited, 15000);
}

TEST_F(HttpFetchTest, AServerThatStallsMidResponseIsGivenUpOnWithWhatArrived) {
  ScriptedServer server({{"HTTP/1.0 200 OK\r\n\r\n201"}}, ScriptedServer::Afterwards::Hold);
  auto start = Clock::now();
  // What arrived already holds a complete head and body, so the fetch returns that text once it
  // stops waiting.
  EXPECT_EQ(FetchVersionText(UrlOf(server.port()), kUserAgent), "201");
  long waited = MillisecondsSince(start);
  std::printf("stalling server: the fetch returned after %ld ms\n", waited);
  EXPECT_LT(waited, 15000);
}

// Without a limit of its own the attempt would last the system's connect
// time-out, over two minutes.
TEST_F(HttpFetchTest, AHostThatDropsConnectionAttemptsIsGivenUpOnAfterTenSeconds) {
  DroppingListener dropping;
  // A zero port means no dropping listener could be set up, and the test stops instead of fetching
  // from port 0.
  ASSERT_NE(dropping.port(), 0);
  auto start = Clock::now();
  EXPECT_EQ(FetchVersionText(UrlOf(dropping.port()), kUserAgent), "");
  long waited = MillisecondsSince(start);
  std::printf("dropping host: the fetch returned after %ld ms\n", waited);
  EXPECT_LT(waited, 15000);
}

TEST_F(HttpFetchTest, NoConnectionGivesTheEmptyTextAtOnce) {
  RefusingPort refusing;
  auto start = Clock::now();
  EXPECT_EQ(FetchVersionText(UrlOf(refusing.port()), kUserAgent), "");
  // An empty URL, port 0 and port 70000, which exceeds the 16-bit port range, all give the empty
  // text, and the four fetches together finish within kPromptMs.
  EXPECT_EQ(FetchVersionText("", kUserAgent), "");
  EXPECT_EQ(FetchVersionText("http://127.0.0.1:0/files/frostlight.dat", kUserAgent), "");
  EXPECT_EQ(FetchVersionText("http://127.0.0.1:70000/files/frostlight.dat", kUserAgent), "");
  EXPECT_LT(MillisecondsSince(start), kPromptMs);
}

}  // namespace
}  // namespace fl
