#pragma once
// The few socket calls the loopback servers make, one implementation per
// system. A socket is the system's own number or handle; kNoSocket is none.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fl::test {

inline constexpr std::intptr_t kNoSocket = -1;

// A TCP socket bound to 127.0.0.1 and a free port, listening with the given
// queue length; kNoSocket (and port 0) on failure.
std::intptr_t ListenOnLoopback(int& port, int backlog);
// Bound to a free port of 127.0.0.1 but not listening.
std::intptr_t BindOnLoopback(int& port);
void CloseSocket(std::intptr_t socket);
// Sends what was sent, then closes.
void CloseConnection(std::intptr_t socket);
bool ReadableWithin(std::intptr_t socket, int milliseconds);
std::intptr_t Accept(std::intptr_t listener);
// Up to size bytes; 0 at the end, negative on error.
long ReceiveSome(std::intptr_t socket, char* buffer, std::size_t size);
bool SendAll(std::intptr_t socket, std::string_view bytes);
// Starts connecting to 127.0.0.1:port without waiting; kNoSocket when the
// attempt failed at once. connected tells whether it completed at once.
std::intptr_t StartConnecting(int port, bool& connected);
// Whether the attempt came to an end, made or failed, within the time.
bool SettledWithin(std::intptr_t socket, int milliseconds);

}  // namespace fl::test
