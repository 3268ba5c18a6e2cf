/*
 * Opens IPv4 TCP client connections. Connect resolves the host, connects a close-on-exec socket
 * under a time limit through ConnectWithin, and hands the socket to a PosixConnection, which owns
 * it and closes it when destroyed. Send loops until every byte is out, HasData checks without
 * waiting, and Receive retries across signals.
 */
#include "platform/posix/PosixNetwork.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace fl {
namespace {

class PosixConnection : public Connection {
 public:
  explicit PosixConnection(int socket) : socket_(socket) {}
  ~PosixConnection() override { close(socket_); }
  PosixConnection(const PosixConnection&) = delete;
  PosixConnection& operator=(const PosixConnection&) = delete;

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      // MSG_NOSIGNAL makes a vanished peer an error (EPIPE) instead of SIGPIPE; a partial send
      // leaves the rest for the next turn of the loop.
      ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // True whenever a Receive would return at once: data is waiting, the peer has
  // closed (Receive gives 0) or the connection failed (Receive gives -1). That
  // way a reader that polls before every receive sees the end of the stream
  // instead of waiting out its time limit.
  bool HasData() override {
    pollfd entry{socket_, POLLIN, 0};
    // A zero timeout makes this a check, never a wait; a failing poll counts as no data.
    if (poll(&entry, 1, 0) <= 0) return false;
    return (entry.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  long Receive(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t count = recv(socket_, buffer, size, 0);
      // Zero means the peer closed and is passed up as it stands.
      if (count >= 0) return static_cast<long>(count);
      if (errno != EINTR) return -1;
    }
  }

 private:
  int socket_;
};

// Connects without blocking and waits at most timeoutMs for the outcome; the
// socket is blocking again afterwards.
bool ConnectWithin(int socket, const sockaddr_in& address, int timeoutMs) {
  const int flags = fcntl(socket, F_GETFL);
  if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  // With O_NONBLOCK set, connect normally reports EINPROGRESS; after EINTR the attempt also goes
  // on, so both cases wait for the socket to become writable.
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS && errno != EINTR) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd entry{socket, POLLOUT, 0};
    for (;;) {
      // The time left is worked out again on each turn, so a poll cut short by a signal does not
      // restart the whole timeout: 1000 ms with 400 ms gone polls for 600 ms.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      const int ready = poll(&entry, 1, static_cast<int>(left.count()));
      if (ready > 0) break;
      if (ready == 0 || errno != EINTR) return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // Writability only says the attempt is over; SO_ERROR tells whether it failed, for example
    // because it was refused.
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return false;
  }
  return fcntl(socket, F_SETFL, flags) == 0;
}

}  // namespace

void PosixNetwork::Start() {}

std::unique_ptr<Connection> PosixNetwork::Connect(const std::string& host, int port, int timeoutMs) {
  if (host.empty() || port < 1 || port > 65535) return nullptr;

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return nullptr;
  sockaddr_in address{};
  // Only the first result is used; the hints keep it to IPv4 stream addresses, and its length is
  // checked before it is copied into sockaddr_in.
  bool usable = found->ai_addr != nullptr && found->ai_addrlen >= sizeof address;
  if (usable) std::memcpy(&address, found->ai_addr, sizeof address);
  freeaddrinfo(found);
  if (!usable) return nullptr;
  // getaddrinfo was given no service, so the port is set here in network byte order.
  address.sin_port = htons(static_cast<std::uint16_t>(port));

  int socket_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return nullptr;
  if (!ConnectWithin(socket_fd, address, timeoutMs)) {
    close(socket_fd);
    return nullptr;
  }
  return std::make_unique<PosixConnection>(socket_fd);
}

}  // namespace fl
