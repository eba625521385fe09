/*
 * Polls a condition on the calling thread until it holds or a steady-clock deadline passes.
 */
#include "tests/support/wait_for.h"

#include <thread>

namespace testsupport {

bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Sampled before asking, so giving up always follows a try begun at or after the deadline.
    const bool late = std::chrono::steady_clock::now() >= end;
    if (ready()) return true;
    if (late) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testsupport
