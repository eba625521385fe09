// Assertions of the store's own invariants: what its code keeps true of the
// records it handles, never what a data file holds (a file may hold
// anything, and the store reads it as it is).
//
// STORE_INVARIANT(condition) is checked where NDEBUG is not defined (the
// Debug and Sanitize builds) and where the build defines
// QUORVANE_STORE_INVARIANTS (the fuzz targets, built optimised): a broken
// invariant prints the condition and where it is, then aborts, so that a
// sanitizer run or a fuzzer stops on it. Elsewhere the condition is not
// evaluated and costs nothing; it is still compiled, so it stays correct.
#pragma once

namespace store {

#if defined(QUORVANE_STORE_INVARIANTS) || !defined(NDEBUG)
inline constexpr bool kInvariantsChecked = true;
#else
inline constexpr bool kInvariantsChecked = false;
#endif

[[noreturn]] void InvariantBroken(const char* condition, const char* file, int line) noexcept;

}  // namespace store

#if defined(QUORVANE_STORE_INVARIANTS) || !defined(NDEBUG)
#define STORE_INVARIANT(...) \
  ((__VA_ARGS__) ? static_cast<void>(0) : ::store::InvariantBroken(#__VA_ARGS__, __FILE__, __LINE__))
#else
#define STORE_INVARIANT(...) static_cast<void>(sizeof(static_cast<bool>(__VA_ARGS__)))
#endif
