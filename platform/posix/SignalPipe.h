#pragma once
// SIGTERM and SIGINT turned into a readable file descriptor, so that a blocking
// event loop can poll for them beside its own connection. The handler only
// writes one byte; everything else happens in the loop.
namespace fl {

class SignalPipe {
 public:
  // Catches the signals until destroyed; the previous handlers come back then.
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable once a signal arrived; -1 when the pipe could not be made.
  int ReadEnd() const;
  // True when a signal arrived since the last call.
  bool Take();
};

}  // namespace fl
