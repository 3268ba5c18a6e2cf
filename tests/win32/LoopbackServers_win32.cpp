// The loopback servers of tests/update/LoopbackServers.h over WinSock, and an
// HTTP file server of our own where Python is not at hand.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "platform/win32/Win32Clock.h"
#include "platform/win32/WinsockNetwork.h"
#include "tests/update/LoopbackServers.h"

namespace fl::test {
namespace {

using namespace std::chrono_literals;

constexpr std::intptr_t kNoSocket = -1;

SOCKET AsSocket(std::intptr_t socket) { return static_cast<SOCKET>(socket); }

// WinSock for the servers' own sockets, started once for the test program.
bool WinsockStarted() {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

void CloseSocket(std::intptr_t socket) {
  if (socket != kNoSocket) closesocket(AsSocket(socket));
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// A TCP socket bound to 127.0.0.1 and a free port; kNoSocket on failure.
std::intptr_t BindLoopback(int& port) {
  if (!WinsockStarted()) return kNoSocket;
  const SOCKET fd = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (fd == INVALID_SOCKET) return kNoSocket;
  // No other socket may share the port, as it could by default on Windows.
  BOOL exclusive = TRUE;
  setsockopt(fd, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
  sockaddr_in address = Loopback(0);
  int length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closesocket(fd);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return static_cast<std::intptr_t>(fd);
}

std::intptr_t ListeningLoopback(int& port, int backlog) {
  std::intptr_t listener = BindLoopback(port);
  if (listener != kNoSocket && listen(AsSocket(listener), backlog) != 0) {
    CloseSocket(listener);
    listener = kNoSocket;
  }
  if (listener == kNoSocket) port = 0;
  return listener;
}

// Whether the socket becomes readable within the time.
bool Readable(SOCKET socket, long milliseconds) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  return select(0, &set, nullptr, nullptr, &wait) > 0;
}

bool SendAll(SOCKET socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = send(socket, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Accepts one connection, polling so that a stop request is seen.
SOCKET AcceptOne(std::intptr_t listener, const std::function<bool()>& stopping) {
  while (!stopping()) {
    if (!Readable(AsSocket(listener), 50)) continue;
    const SOCKET client = accept(AsSocket(listener), nullptr, nullptr);
    if (client != INVALID_SOCKET) return client;
  }
  return INVALID_SOCKET;
}

// The request up to its empty line, or what came within five seconds.
std::string ReadRequest(SOCKET client, const std::function<bool()>& stopping) {
  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (received.find("\r\n\r\n") == std::string::npos && !stopping() &&
         std::chrono::steady_clock::now() < deadline) {
    if (!Readable(client, 50)) continue;
    char chunk[1024];
    const int count = recv(client, chunk, sizeof chunk, 0);
    if (count <= 0) break;
    received.append(chunk, static_cast<std::size_t>(count));
  }
  return received;
}

// Ends a connection after everything sent has gone out, as close() does on
// POSIX: closesocket() alone may reset it with data still queued.
void CloseGracefully(SOCKET client) {
  shutdown(client, SD_SEND);
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  char sink[256];
  while (std::chrono::steady_clock::now() < deadline && Readable(client, 50) &&
         recv(client, sink, sizeof sink, 0) > 0) {
  }
  closesocket(client);
}

}  // namespace

Network& SystemNetwork() {
  static WinsockNetwork network;
  return network;
}

Clock& SystemClock() {
  static Win32Clock clock;
  return clock;
}

ScriptedServer::ScriptedServer(std::vector<ServerStep> script, Afterwards afterwards) {
  listener_ = ListeningLoopback(port_, 4);
  if (listener_ != kNoSocket) thread_ = std::thread(&ScriptedServer::Serve, this, std::move(script), afterwards);
}

ScriptedServer::~ScriptedServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stop_signal_.notify_all();
  if (thread_.joinable()) thread_.join();
  CloseSocket(listener_);
}

std::string ScriptedServer::request() {
  std::lock_guard<std::mutex> lock(mutex_);
  return request_;
}

bool ScriptedServer::Stopping() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

void ScriptedServer::Serve(std::vector<ServerStep> script, Afterwards afterwards) {
  const std::function<bool()> stopping = [this] { return Stopping(); };
  const SOCKET client = AcceptOne(listener_, stopping);
  if (client == INVALID_SOCKET) return;
  const std::string received = ReadRequest(client, stopping);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    request_ = received;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  for (const ServerStep& step : script) {
    lock.unlock();
    const bool sent = SendAll(client, step.bytes);
    lock.lock();
    if (!sent || stop_signal_.wait_for(lock, std::chrono::milliseconds(step.pauseMs), [this] { return stop_; })) break;
  }
  if (afterwards == Afterwards::Hold) stop_signal_.wait(lock, [this] { return stop_; });
  lock.unlock();
  CloseGracefully(client);
}

RefusingPort::RefusingPort() { socket_ = BindLoopback(port_); }

RefusingPort::~RefusingPort() { CloseSocket(socket_); }

DroppingListener::DroppingListener() {
  listener_ = ListeningLoopback(port_, 1);
  if (listener_ == kNoSocket) return;
  // Fill the queue until an attempt no longer completes at once.
  const sockaddr_in address = Loopback(port_);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const SOCKET client = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (client == INVALID_SOCKET) break;
    queued_.push_back(static_cast<std::intptr_t>(client));
    u_long nonBlocking = 1;
    ioctlsocket(client, FIONBIO, &nonBlocking);
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) continue;
    if (WSAGetLastError() != WSAEWOULDBLOCK) break;
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(client, &writable);
    timeval wait{0, 500 * 1000};
    if (select(0, nullptr, &writable, nullptr, &wait) == 0) return;  // this one hangs: the queue is full
  }
  port_ = 0;  // the queue never filled
}

DroppingListener::~DroppingListener() {
  for (std::intptr_t client : queued_) CloseSocket(client);
  CloseSocket(listener_);
}

FolderHttpServer::FolderHttpServer(const std::string& folder) : folder_(folder) {
  server_ = ListeningLoopback(port_, 8);
  if (server_ != kNoSocket) thread_ = std::thread(&FolderHttpServer::Serve, this);
}

FolderHttpServer::~FolderHttpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
  CloseSocket(server_);
}

bool FolderHttpServer::Stopping() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

// One connection at a time: GET of a file under the folder answers 200 with
// it, anything else 404 with a small page, each closing the connection.
void FolderHttpServer::Serve() {
  const std::function<bool()> stopping = [this] { return Stopping(); };
  for (;;) {
    const SOCKET client = AcceptOne(server_, stopping);
    if (client == INVALID_SOCKET) return;
    const std::string request = ReadRequest(client, stopping);
    std::string response;
    std::string path;
    if (request.rfind("GET /", 0) == 0) path = request.substr(5, request.find(' ', 5) - 5);
    std::ifstream file;
    if (!path.empty() && path.find("..") == std::string::npos) {
      file.open(std::filesystem::path(folder_) / std::filesystem::path(path), std::ios::binary);
    }
    if (file) {
      const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      response = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
      const std::string page = "<html><body><h1>Error response</h1><p>Error code: 404</p></body></html>\n";
      response = "HTTP/1.0 404 File not found\r\nContent-Type: text/html;charset=utf-8\r\nContent-Length: " +
                 std::to_string(page.size()) + "\r\n\r\n" + page;
    }
    SendAll(client, response);
    CloseGracefully(client);
  }
}

}  // namespace fl::test
