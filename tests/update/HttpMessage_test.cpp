#include "update/HttpMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "process/Process.h"
#include "update/UpdateCheck.h"

namespace fl {
namespace {

using namespace std::string_literals;

TEST(SplitUrl, TakesHostPortAndPathApart) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"http://www.frostlight.example/files/frostlight.dat", "www.frostlight.example", 80, "/files/frostlight.dat"},
      {"http://host:8080/files/frostlight.dat?x=1", "host", 8080, "/files/frostlight.dat"},
      {"http://host/a?b/c?d", "host", 80, "/a"},
      {"http://host", "host", 80, "/"},
      {"http://host/", "host", 80, "/"},
      {"host/a/b", "host", 80, "/a/b"},
      {"ftp://h:21", "h", 21, "/"},
      {"http://user:secret@host:81/p", "host", 81, "/p"},
      {"http://host/mail@there", "host", 80, "/mail@there"},
      {"http://host:/p", "host", 80, "/p"},
      {"http://host:12ab/p", "host", 12, "/p"},
      {"http://host:x/p", "host", 0, "/p"},
      {"http://127.0.0.1:5/a://b", "127.0.0.1", 5, "/a://b"},
      {"", "", 80, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    UrlParts parts = SplitUrl(c.url);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
  }
}

TEST(SplitUrl, AnEndlessPortStaysOutOfRangeInsteadOfOverflowing) {
  EXPECT_GT(SplitUrl("http://host:99999999999999999999999/").port, 65535);
}

TEST(BuildRequest, WritesTheFiveLinesAndTheEmptyLine) {
  EXPECT_EQ(BuildRequest(SplitUrl("http://example.test:8080/files/frostlight.dat?x=1"), "Frostlight Screensaver 2.0"),
            "GET /files/frostlight.dat HTTP/1.0\r\n"
            "Host: example.test\r\n"
            "Accept: */*\r\n"
            "User-Agent: Frostlight Screensaver 2.0\r\n"
            "Connection: close\r\n"
            "\r\n");
}

TEST(ResponseVersionText, TakesTheFirstThreeCharactersOfTheTrimmedBody) {
  const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
  struct Case {
    std::string response;
    std::string expected;
  };
  const Case cases[] = {
      {head + "201\r\n", "201"},
      {head + "  2010", "201"},
      {head + "2.1", "2.1"},
      {head + " 2 ", "2"},
      {head + "\t201", "\t20"},
      {head + "2\r\n01", "2\r\n"},
      {head + " 2\r\n\r\n01", "2"},
      {head, ""},
      {head + "   ", ""},
      // Only a 200 answer counts; an error page's digits are no version.
      {"HTTP/1.1 200\r\n\r\n201", "201"},
      {"HTTP/1.0 404 Not Found\r\n\r\n201", ""},
      {"HTTP/1.0 503 Service Unavailable\r\nContent-Type: text/plain\r\n\r\n503 Service Unavailable\n", ""},
      {"HTTP/1.0 2001 Odd\r\n\r\n201", ""},
      {"HTTP/1.0 200 OK\nContent-Type: text/plain\n\n201\n", ""},
      {"HTTP/1.0 200 OK\r\n201", ""},
      {"\r\n\r\n201", ""},
      {"", ""},
      // Read up to the first zero byte, like a zero-filled buffer.
      {head + "2\0"s + "01", "2"},
      {"HTTP/1.0 200 OK\r\n\0\r\n\r\n201"s, ""},
      // Single-byte characters come back as UTF-8.
      {head + "\xE9t\xE9!", "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.response));
    EXPECT_EQ(ResponseVersionText(c.response), c.expected);
  }
}

TEST(VersionNumber, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"201", 201}, {"200", 200}, {"2.0", 2},   {"020", 20},  {" \t7", 7},  {"+12", 12}, {"-12", -12},
      {"$1F", 31},  {"$ff", 255}, {"%11", 3},   {"%12", 1},   {"abc", 0},   {"<!D", 0},  {"", 0},
      {"-", 0},     {"$", 0},     {"$G", 0},    {"1$2", 1},   {"99999999999999999999", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VersionNumber(c.text), c.expected);
  }
}

TEST(VersionText, DropsAZeroPatchLevel) {
  EXPECT_EQ(VersionText(200), "2.0");
  EXPECT_EQ(VersionText(201), "2.0.1");
  EXPECT_EQ(VersionText(210), "2.1");
  EXPECT_EQ(VersionText(123), "1.2.3");
  EXPECT_EQ(AppTitle(), "Frostlight Screensaver 2.0");
}

}  // namespace
}  // namespace fl
