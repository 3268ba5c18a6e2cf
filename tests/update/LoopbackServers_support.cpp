#include "tests/update/LoopbackServers.h"

#include <chrono>

#include "tests/update/LoopbackSockets.h"

namespace fl::test {

using namespace std::chrono_literals;

ScriptedServer::ScriptedServer(std::vector<ServerStep> script, Afterwards afterwards) {
  listener_ = ListenOnLoopback(port_, 4);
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
  std::intptr_t client = kNoSocket;
  while (client == kNoSocket && !Stopping()) {
    if (ReadableWithin(listener_, 50)) client = Accept(listener_);
  }
  if (client == kNoSocket) return;

  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (received.find("\r\n\r\n") == std::string::npos && !Stopping() &&
         std::chrono::steady_clock::now() < deadline) {
    if (!ReadableWithin(client, 50)) continue;
    char chunk[1024];
    const long count = ReceiveSome(client, chunk, sizeof chunk);
    if (count <= 0) break;
    received.append(chunk, static_cast<std::size_t>(count));
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    request_ = received;
  }

  std::unique_lock<std::mutex> lock(mutex_);
  for (const ServerStep& step : script) {
    lock.unlock();
    bool sent = SendAll(client, step.bytes);
    lock.lock();
    if (!sent || stop_signal_.wait_for(lock, std::chrono::milliseconds(step.pauseMs), [this] { return stop_; })) break;
  }
  if (afterwards == Afterwards::Hold) stop_signal_.wait(lock, [this] { return stop_; });
  lock.unlock();
  CloseConnection(client);
}

RefusingPort::RefusingPort() { socket_ = BindOnLoopback(port_); }

RefusingPort::~RefusingPort() { CloseSocket(socket_); }

DroppingListener::DroppingListener() {
  // A queue of 0 still holds one connection on some systems; fill the queue
  // until an attempt no longer completes at once.
  listener_ = ListenOnLoopback(port_, 0);
  if (listener_ == kNoSocket) return;
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool connected = false;
    const std::intptr_t client = StartConnecting(port_, connected);
    if (client == kNoSocket) break;
    queued_.push_back(client);
    if (!connected && !SettledWithin(client, 500)) return;  // this one hangs: the queue is full
  }
  port_ = 0;  // the queue never filled
}

DroppingListener::~DroppingListener() {
  for (std::intptr_t client : queued_) CloseSocket(client);
  CloseSocket(listener_);
}

}  // namespace fl::test
