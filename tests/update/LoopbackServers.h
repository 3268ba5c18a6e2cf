#pragma once
// Servers on 127.0.0.1 for the fetch tests: a scripted one that answers one
// connection with prepared bytes, a port that refuses connections, and an HTTP
// file server. Sockets and processes are held as the system's own numbers or
// handles.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fl {
class Clock;
class Network;
}  // namespace fl

namespace fl::test {

// This system's own network and clock, for fetches against these servers.
Network& SystemNetwork();
Clock& SystemClock();

struct ServerStep {
  std::string bytes;  // sent in one go
  int pauseMs = 0;    // then a pause before the next step
};

// Accepts one connection, reads the request up to its empty line, plays the
// script and then closes the connection, or holds it open until destroyed.
class ScriptedServer {
 public:
  enum class Afterwards { Close, Hold };
  explicit ScriptedServer(std::vector<ServerStep> script, Afterwards afterwards = Afterwards::Close);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  int port() const { return port_; }
  // The request as received (empty until it has arrived).
  std::string request();

 private:
  void Serve(std::vector<ServerStep> script, Afterwards afterwards);
  bool Stopping();

  std::intptr_t listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stop_signal_;
  bool stop_ = false;
  std::string request_;
  std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening: connecting is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  std::intptr_t socket_ = -1;
  int port_ = 0;
};

// A listener that never accepts, with its queue already full: the system drops
// further connection attempts, as a firewall or an overloaded host would.
class DroppingListener {
 public:
  DroppingListener();
  ~DroppingListener();
  DroppingListener(const DroppingListener&) = delete;
  DroppingListener& operator=(const DroppingListener&) = delete;
  int port() const { return port_; }

 private:
  std::intptr_t listener_ = -1;
  std::vector<std::intptr_t> queued_;
  int port_ = 0;
};

// An HTTP file server on 127.0.0.1 and a port of the system's choosing,
// serving a folder: "python3 -m http.server" where there is Python, else one
// of our own that answers GET the same way (the file, or 404 with a page).
// port() is 0 when it did not come up.
class FolderHttpServer {
 public:
  explicit FolderHttpServer(const std::string& folder);
  ~FolderHttpServer();
  FolderHttpServer(const FolderHttpServer&) = delete;
  FolderHttpServer& operator=(const FolderHttpServer&) = delete;
  int port() const { return port_; }

 private:
  void Serve();
  bool Stopping();

  std::string folder_;
  std::intptr_t server_ = -1;  // Python's process, or our own listening socket
  std::intptr_t output_ = -1;  // Python's output
  int port_ = 0;
  std::mutex mutex_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace fl::test
