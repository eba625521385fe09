// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) held back
// while a change is on its way to the disk: one that comes meanwhile waits
// until the change is written whole, or undone, and is then delivered as
// usual. SIGKILL cannot be held; the journal is what undoes a change it
// cuts short.
#pragma once

#include <signal.h>

namespace store {

class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace store
