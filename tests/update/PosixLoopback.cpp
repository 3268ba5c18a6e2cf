// The loopback servers' sockets over POSIX, and Python's HTTP file server.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixNetwork.h"
#include "tests/update/LoopbackServers.h"
#include "tests/update/LoopbackSockets.h"

extern char** environ;

namespace fl::test {
namespace {

using namespace std::chrono_literals;

int Fd(std::intptr_t socket) { return static_cast<int>(socket); }

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

}  // namespace

Network& SystemNetwork() {
  static PosixNetwork network;
  return network;
}

Clock& SystemClock() {
  static PosixClock clock;
  return clock;
}

std::intptr_t BindOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kNoSocket;
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return kNoSocket;
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::intptr_t ListenOnLoopback(int& port, int backlog) {
  std::intptr_t fd = BindOnLoopback(port);
  if (fd != kNoSocket && listen(Fd(fd), backlog) != 0) {
    close(Fd(fd));
    fd = kNoSocket;
  }
  if (fd == kNoSocket) port = 0;
  return fd;
}

void CloseSocket(std::intptr_t socket) {
  if (socket != kNoSocket) close(Fd(socket));
}

void CloseConnection(std::intptr_t socket) { CloseSocket(socket); }

bool ReadableWithin(std::intptr_t socket, int milliseconds) {
  pollfd entry{Fd(socket), POLLIN, 0};
  return poll(&entry, 1, milliseconds) > 0;
}

std::intptr_t Accept(std::intptr_t listener) {
  const int client = accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
  return client < 0 ? kNoSocket : client;
}

long ReceiveSome(std::intptr_t socket, char* buffer, std::size_t size) {
  return static_cast<long>(recv(Fd(socket), buffer, size, 0));
}

bool SendAll(std::intptr_t socket, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = send(Fd(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::intptr_t StartConnecting(int port, bool& connected) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return kNoSocket;
  const sockaddr_in address = Loopback(port);
  connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!connected && errno != EINPROGRESS) {
    close(fd);
    return kNoSocket;
  }
  return fd;
}

bool SettledWithin(std::intptr_t socket, int milliseconds) {
  pollfd entry{Fd(socket), POLLOUT, 0};
  return poll(&entry, 1, milliseconds) != 0;
}

FolderHttpServer::FolderHttpServer(const std::string& folder) : folder_(folder) {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string directory = folder;
  char* arguments[] = {const_cast<char*>("python3"), const_cast<char*>("-u"),        const_cast<char*>("-m"),
                       const_cast<char*>("http.server"), const_cast<char*>("0"),      const_cast<char*>("--bind"),
                       const_cast<char*>("127.0.0.1"), const_cast<char*>("--directory"), directory.data(),
                       nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "python3", &actions, nullptr, arguments, environ) == 0) server_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);

  // The server prints "Serving HTTP on 127.0.0.1 port <n> ..." once it listens.
  // Its output stays open until the end: a write into a closed pipe would end it.
  output_ = output[0];
  std::string printed;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (server_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::size_t mark = printed.find(" port ");
    if (mark != std::string::npos && printed.find('\n', mark) != std::string::npos) {
      port_ = std::atoi(printed.c_str() + mark + 6);
      break;
    }
    if (!ReadableWithin(output_, 100)) continue;
    char chunk[256];
    ssize_t count = read(Fd(output_), chunk, sizeof chunk);
    if (count <= 0) break;
    printed.append(chunk, static_cast<std::size_t>(count));
  }
}

FolderHttpServer::~FolderHttpServer() {
  if (server_ > 0) {
    kill(static_cast<pid_t>(server_), SIGTERM);
    waitpid(static_cast<pid_t>(server_), nullptr, 0);
  }
  if (output_ >= 0) close(Fd(output_));
}

}  // namespace fl::test
