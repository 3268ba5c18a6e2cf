#include "update/UpdateCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/TextTable.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/TempFolder.h"
#include "tests/update/LoopbackServers.h"
#include "update/HttpFetch.h"

namespace fl {
namespace {

namespace fs = std::filesystem;
using test::FakeFileSystem;
using test::FakeMessageBoxes;
using test::FakeShell;
using test::FolderHttpServer;
using test::RefusingPort;
using test::ScriptedServer;
using test::TempFolder;

const char* const kNoUpdateText = "There is no update of Frostlight Screensaver yet. You're using the most recent version.";
const char* const kNewUpdateText =
    "A new version of Frostlight Screensaver is available! Are you ready to download it right now?";

// The vendor host is a real HTTP server on 127.0.0.1 serving a temporary folder
// that holds files/frostlight.dat.
class CheckForUpdateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    if (folder_->path().empty()) return;
    fs::create_directories(fs::path(folder_->path()) / "files");
    server_ = new FolderHttpServer(folder_->path());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(server_, nullptr);
    ASSERT_NE(server_->port(), 0) << "the HTTP file server did not start";
    saved_ = Sys();
    Sys().files = &files_;
    Sys().boxes = &boxes_;
    Sys().shell = &shell_;
    Sys().clock = &test::SystemClock();
    Sys().network = &test::SystemNetwork();
    BuildTextTable();
    StartNetwork();
    UseVendorPort(ServerPort());
  }
  void TearDown() override { Sys() = saved_; }

  static int ServerPort() { return server_->port(); }
  void UseVendorPort(int port) { files_.environment["FROSTLIGHT_VENDOR_HOST"] = "127.0.0.1:" + std::to_string(port); }

  // nullopt removes the version file, so that the server answers 404 with a page.
  static void ServeVersionFile(const std::optional<std::string>& body) {
    fs::path file = fs::path(folder_->path()) / "files" / "frostlight.dat";
    if (!body) {
      fs::remove(file);
      return;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *body;
  }

  void ExpectOnlyBox(const char* title, const char* text, BoxStyle style) {
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].title, title);
    EXPECT_EQ(boxes_.shown[0].text, text);
    EXPECT_EQ(boxes_.shown[0].style, style);
  }

  FakeFileSystem files_;
  FakeMessageBoxes boxes_;
  FakeShell shell_;

 private:
  static inline TempFolder* folder_ = nullptr;
  static inline FolderHttpServer* server_ = nullptr;
  Platform saved_;
};

TEST_F(CheckForUpdateTest, ANewerVersionOffersTheHomePage) {
  const std::string homePage = "http://127.0.0.1:" + std::to_string(ServerPort()) + "/screensavers/frostlight.html";
  struct Case {
    const char* body;
    int answer;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"201\r\n", BoxYes, {homePage}},
      {"201", BoxNo, {}},
      {"   201", BoxYes, {homePage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    boxes_.shown.clear();
    shell_.opened.clear();
    boxes_.answer = c.answer;
    ServeVersionFile(c.body);
    CheckForUpdate();
    ExpectOnlyBox("New Update", kNewUpdateText, BoxStyle::Question);
    EXPECT_EQ(shell_.opened, c.opened);
  }
}

TEST_F(CheckForUpdateTest, TheSameOrAnOlderVersionSaysNoUpdate) {
  for (const char* body : {"200", "199", "2.0.1", "0201", "-201"}) {
    SCOPED_TRACE(body);
    boxes_.shown.clear();
    ServeVersionFile(body);
    CheckForUpdate();
    ExpectOnlyBox("No Update", kNoUpdateText, BoxStyle::Information);
    EXPECT_TRUE(shell_.opened.empty());
  }
}

TEST_F(CheckForUpdateTest, NoUsableAnswerIsAConnectionProblem) {
  enum class Vendor { FileServer, Refusing, Scripted };
  struct Case {
    const char* name;
    std::optional<std::string> body;
    Vendor vendor;
    std::string response;  // what the scripted server answers
  };
  const Case cases[] = {
      {"error page", std::nullopt, Vendor::FileServer, ""},
      {"body without digits", "abc", Vendor::FileServer, ""},
      {"zero", "000", Vendor::FileServer, ""},
      {"empty file", "", Vendor::FileServer, ""},
      {"no server", "201", Vendor::Refusing, ""},
      // Plain-text error pages start with digits of their own.
      {"plain 503 page", "201", Vendor::Scripted,
       "HTTP/1.0 503 Service Unavailable\r\nContent-Type: text/plain\r\n\r\n503 Service Unavailable\n"},
      {"plain 404 page", "201", Vendor::Scripted,
       "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n\r\n404 page not found\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    ServeVersionFile(c.body);
    RefusingPort refusing;
    ScriptedServer scripted({{c.response}});
    const int ports[] = {ServerPort(), refusing.port(), scripted.port()};
    UseVendorPort(ports[static_cast<int>(c.vendor)]);
    CheckForUpdate();
    ExpectOnlyBox("Error", "Internet connection problems!", BoxStyle::Error);
    EXPECT_TRUE(shell_.opened.empty());
  }
}

}  // namespace
}  // namespace fl
