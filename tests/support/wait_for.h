#pragma once
// Waiting for what another process does in its own time: a program that
// starts, a file that appears, a child that ends.
#include <chrono>
#include <functional>

namespace testsupport {

// Asks `ready` every 10 ms until it answers true, for at most `limit` (and
// once more at its end); whether it did.
bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testsupport
