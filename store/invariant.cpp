/*
 * Prints the broken condition and its place to stderr, then aborts the process.
 */
#include "store/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace store {

void InvariantBroken(const char* condition, const char* file, int line) noexcept {
  std::fprintf(stderr, "%s:%d: store invariant broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace store
