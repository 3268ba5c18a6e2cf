#pragma once
// Runs a helper program to its end, within a time limit, without a shell.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// Runs arguments[0] (a path) with the given arguments, the same environment and
// no standard input or output, in a process group of its own, and waits for it.
// Its exit code when it ended by itself within limit; none when it could not
// start, was ended by a signal, ran past limit, or giveUp (asked every few
// milliseconds) answered true. Whatever is still running of its group then is
// killed and the helper reaped before this returns.
std::optional<int> RunChild(const std::vector<std::string>& arguments, std::chrono::milliseconds limit,
                            const std::function<bool()>& giveUp);

}  // namespace fl
