#include "store/held_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace store {

HeldSignals::HeldSignals() {
  sigset_t ending;
  ::sigemptyset(&ending);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaddset(&ending, s);
  ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

// Restores the mask as it was, so that a change inside another (or a caller
// that holds the signals itself) keeps them held until the outer one ends.
HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace store
