#pragma once
#include <memory>
#include <string>

#include "platform/Network.h"

namespace fl {

// TCP client connections over WinSock 2 (IPv4).
class WinsockNetwork : public Network {
 public:
  WinsockNetwork() = default;
  ~WinsockNetwork() override;
  WinsockNetwork(const WinsockNetwork&) = delete;
  WinsockNetwork& operator=(const WinsockNetwork&) = delete;

  // WSAStartup, once; a failed start-up leaves every Connect failing.
  void Start() override;
  // Resolves the host to its first IPv4 address and connects, giving up after
  // timeoutMs. Ports outside 1..65535 fail.
  std::unique_ptr<Connection> Connect(const std::string& host, int port, int timeoutMs) override;

 private:
  bool started_ = false;
};

}  // namespace fl
