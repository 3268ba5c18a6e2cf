#include "platform/win32/system/WinsockNetwork.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/win32/system/Win32Text.h"

namespace fl {
namespace {

// Waits up to milliseconds for the socket to become readable (or writable); a
// failed connection counts as ready. select's answer: 1 ready, 0 time-out,
// SOCKET_ERROR.
int Wait(SOCKET socket, bool toWrite, long milliseconds) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(socket, &ready);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socket, &failed);
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  return select(0, toWrite ? nullptr : &ready, toWrite ? &ready : nullptr, &failed, &wait);
}

class WinsockConnection : public Connection {
 public:
  explicit WinsockConnection(SOCKET socket) : socket_(socket) {}
  ~WinsockConnection() override { closesocket(socket_); }
  WinsockConnection(const WinsockConnection&) = delete;
  WinsockConnection& operator=(const WinsockConnection&) = delete;

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      const int chunk = bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
      const int sent = send(socket_, bytes.data(), chunk, 0);
      if (sent == SOCKET_ERROR || sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Readable in select's sense covers waiting data, the peer's close and a
  // failed connection: each makes Receive return at once.
  bool HasData() override { return Wait(socket_, false, 0) > 0; }

  long Receive(char* buffer, std::size_t size) override {
    const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    const int count = recv(socket_, buffer, chunk, 0);
    return count == SOCKET_ERROR ? -1 : count;
  }

 private:
  SOCKET socket_;
};

bool SetBlocking(SOCKET socket, bool blocking) {
  u_long nonBlocking = blocking ? 0 : 1;
  return ioctlsocket(socket, FIONBIO, &nonBlocking) == 0;
}

// Connects without blocking and waits at most timeoutMs for the outcome; the
// socket is blocking again afterwards. WinSock reports a failed attempt in the
// exception set, a made connection in the write set; SO_ERROR tells them apart.
bool ConnectWithin(SOCKET socket, const sockaddr_in& address, int timeoutMs) {
  if (!SetBlocking(socket, false)) return false;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      const int ready = Wait(socket, true, static_cast<long>(left));
      if (ready == SOCKET_ERROR) return false;
      if (ready > 0) break;
    }
    int error = 0;
    int length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0)
      return false;
  }
  return SetBlocking(socket, true);
}

}  // namespace

WinsockNetwork::~WinsockNetwork() {
  if (started_) WSACleanup();
}

void WinsockNetwork::Start() {
  if (started_) return;
  WSADATA data{};
  started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

std::unique_ptr<Connection> WinsockNetwork::Connect(const std::string& host, int port, int timeoutMs) {
  if (!started_ || host.empty() || port < 1 || port > 65535) return nullptr;

  ADDRINFOW hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  ADDRINFOW* found = nullptr;
  if (GetAddrInfoW(Widen(host).c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return nullptr;
  sockaddr_in address{};
  const bool usable = found->ai_addr != nullptr && found->ai_addrlen >= sizeof address;
  if (usable) std::memcpy(&address, found->ai_addr, sizeof address);
  FreeAddrInfoW(found);
  if (!usable) return nullptr;
  address.sin_port = htons(static_cast<std::uint16_t>(port));

  // Not inheritable: a program we start (the browser) must not hold our connection.
  const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (socket == INVALID_SOCKET) return nullptr;
  if (!ConnectWithin(socket, address, timeoutMs)) {
    closesocket(socket);
    return nullptr;
  }
  return std::make_unique<WinsockConnection>(socket);
}

}  // namespace fl
