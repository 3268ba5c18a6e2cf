// The loopback servers' sockets over WinSock, and an HTTP file server of our
// own in place of Python's.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/system/Win32Clock.h"
#include "platform/win32/system/WinsockNetwork.h"
#include "tests/update/LoopbackServers.h"
#include "tests/update/LoopbackSockets.h"

namespace fl::test {
namespace {

using namespace std::chrono_literals;

// Turns the integer the shared socket interface stores back into a WinSock handle; every call
// below passes its socket through here.
SOCKET Handle(std::intptr_t socket) { return static_cast<SOCKET>(socket); }

// WinSock for the servers' own sockets, started once for the test program.
bool WinsockStarted() {
  // The lambda runs only on the first call, and a failed start is kept, so every later NewSocket
  // returns kNoSocket without trying WSAStartup again.
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

std::intptr_t NewSocket() {
  if (!WinsockStarted()) return kNoSocket;
  // With WSA_FLAG_NO_HANDLE_INHERIT, processes the tests start do not inherit the socket handle.
  const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  return socket == INVALID_SOCKET ? kNoSocket : static_cast<std::intptr_t>(socket);
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// select for one socket: readable, or writable (a failed attempt counts).
bool Ready(std::intptr_t socket, bool toWrite, int milliseconds) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(Handle(socket), &ready);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(Handle(socket), &failed);
  // The wait is split into seconds and microseconds, e.g. 1500 ms becomes 1 s and 500000 us.
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  // WinSock ignores the first argument. Only one of the read or write sets is passed; a failed
  // non-blocking connect shows in the exception set, so it also counts as ready. A timeout (0) and
  // SOCKET_ERROR both give false.
  return select(0, toWrite ? nullptr : &ready, toWrite ? &ready : nullptr, &failed, &wait) > 0;
}

}  // namespace

// One network and one clock for the whole test program, each made on first use.
Network& SystemNetwork() {
  static WinsockNetwork network;
  return network;
}

Clock& SystemClock() {
  static Win32Clock clock;
  return clock;
}

std::intptr_t BindOnLoopback(int& port) {
  const std::intptr_t socket = NewSocket();
  if (socket == kNoSocket) return kNoSocket;
  // No other socket may share the port, as it could by default on Windows.
  const BOOL exclusive = TRUE;
  setsockopt(Handle(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
  // Binding port 0 lets the system choose; getsockname then reads back the chosen port, which goes
  // out through port.
  sockaddr_in address = Loopback(0);
  int length = sizeof address;
  // If either step fails the socket is closed and port is left as the caller passed it.
  if (bind(Handle(socket), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(Handle(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    CloseSocket(socket);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return socket;
}

std::intptr_t ListenOnLoopback(int& port, int backlog) {
  std::intptr_t socket = BindOnLoopback(port);
  if (socket != kNoSocket && listen(Handle(socket), backlog) != 0) {
    CloseSocket(socket);
    socket = kNoSocket;
  }
  // On any failure port becomes 0, so a caller never gets a port without a listener.
  if (socket == kNoSocket) port = 0;
  return socket;
}

void CloseSocket(std::intptr_t socket) {
  // kNoSocket is ignored, so callers may close without checking first.
  if (socket != kNoSocket) closesocket(Handle(socket));
}

// closesocket() alone may reset a connection whose data is still queued.
void CloseConnection(std::intptr_t socket) {
  // shutdown sends the end of the stream after the queued data. The loop then reads and discards
  // until the peer closes (recv gives 0), an error, 50 ms with nothing to read, or 2 s in all.
  // Only then is the socket closed.
  shutdown(Handle(socket), SD_SEND);
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  char sink[256];
  while (std::chrono::steady_clock::now() < deadline && ReadableWithin(socket, 50) &&
         ReceiveSome(socket, sink, sizeof sink) > 0) {
  }
  CloseSocket(socket);
}

bool ReadableWithin(std::intptr_t socket, int milliseconds) { return Ready(socket, false, milliseconds); }

std::intptr_t Accept(std::intptr_t listener) {
  // accept blocks, so callers first wait with ReadableWithin, as Serve does.
  const SOCKET client = accept(Handle(listener), nullptr, nullptr);
  return client == INVALID_SOCKET ? kNoSocket : static_cast<std::intptr_t>(client);
}

long ReceiveSome(std::intptr_t socket, char* buffer, std::size_t size) {
  // Gives the bytes read, 0 once the peer has closed, or SOCKET_ERROR (-1) on failure.
  return recv(Handle(socket), buffer, static_cast<int>(size), 0);
}

bool SendAll(std::intptr_t socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes; the view then moves past them, e.g. 4 of 10 sent
    // leaves 6 for the next pass.
    const int sent = send(Handle(socket), bytes.data(), static_cast<int>(bytes.size()), 0);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::intptr_t StartConnecting(int port, bool& connected) {
  const std::intptr_t socket = NewSocket();
  if (socket == kNoSocket) return kNoSocket;
  u_long nonBlocking = 1;
  const sockaddr_in address = Loopback(port);
  // The socket is made non-blocking before connect, so connect returns at once. It may finish at
  // once (connected is true), or report WSAEWOULDBLOCK while still in progress. In that case the
  // caller waits with SettledWithin.
  connected = ioctlsocket(Handle(socket), FIONBIO, &nonBlocking) == 0 &&
              connect(Handle(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!connected && WSAGetLastError() != WSAEWOULDBLOCK) {
    CloseSocket(socket);
    return kNoSocket;
  }
  return socket;
}

// A writable socket has connected, but a failed connect also returns true here through the
// exception set.
bool SettledWithin(std::intptr_t socket, int milliseconds) { return Ready(socket, true, milliseconds); }

FolderHttpServer::FolderHttpServer(const std::string& folder) : folder_(folder) {
  // ListenOnLoopback fills port_, or sets it to 0 on failure, in which case no thread is started.
  server_ = ListenOnLoopback(port_, 8);
  if (server_ != kNoSocket) thread_ = std::thread(&FolderHttpServer::Serve, this);
}

FolderHttpServer::~FolderHttpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Serve reads stop_ through Stopping within about 50 ms, so join returns. The listener is
    // closed only after join, so Serve never uses a closed socket.
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
  CloseSocket(server_);
}

bool FolderHttpServer::Stopping() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

// One connection at a time, as Python's server answers: GET of a file under
// the folder gives 200 with the file, anything else 404 with a small page.
void FolderHttpServer::Serve() {
  while (!Stopping()) {
    // The 50 ms poll lets the loop check Stopping between connections instead of blocking in
    // accept.
    if (!ReadableWithin(server_, 50)) continue;
    const std::intptr_t client = Accept(server_);
    if (client == kNoSocket) continue;
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Reading stops at the blank line ending the headers, when the peer closes or fails, or after
    // 5 s. A request body is never waited for.
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      if (!ReadableWithin(client, 50)) continue;
      char chunk[1024];
      const long count = ReceiveSome(client, chunk, sizeof chunk);
      if (count <= 0) break;
      request.append(chunk, static_cast<std::size_t>(count));
    }
    std::string path;
    // The path runs from after "GET /" to the next space, e.g. "GET /a/b.bin HTTP/1.1" gives
    // "a/b.bin". With no space it runs to the end of the request.
    if (request.rfind("GET /", 0) == 0) path = request.substr(5, request.find(' ', 5) - 5);
    std::ifstream file;
    // An empty path (plain "GET /") or one containing ".." opens no file, so it gets the 404 page.
    if (!path.empty() && path.find("..") == std::string::npos) {
      file.open(std::filesystem::path(folder_) / std::filesystem::path(path), std::ios::binary);
    }
    std::string response;
    if (file) {
      // The whole file is read into memory to get its Content-Length.
      const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      response = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
      const std::string page = "<html><body><h1>Error response</h1><p>Error code: 404</p></body></html>\n";
      response = "HTTP/1.0 404 File not found\r\nContent-Type: text/html;charset=utf-8\r\nContent-Length: " +
                 std::to_string(page.size()) + "\r\n\r\n" + page;
    }
    SendAll(client, response);
    // The response is sent, then the connection is closed with the drain so queued data is not
    // reset.
    CloseConnection(client);
  }
}

}  // namespace fl::test
