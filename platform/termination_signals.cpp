#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace platform {
namespace {

// The handler only writes a byte into a pipe (the one thing a handler may
// safely do); the loop reads it and calls the program's answer.
int g_pipe[2] = {-1, -1};
void (*g_onSignal)() = nullptr;

void Note(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

void Listen() {
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char drained[16];
    while (::read(g_pipe[0], drained, sizeof drained) > 0) {
    }
    if (g_onSignal) g_onSignal();
  });
}

void EndNow(int signal) {
  RemoveHeldLockFiles();
  ::_exit(128 + signal);
}

}  // namespace

void EndOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = EndNow;
  ::sigemptyset(&action.sa_mask);
  for (const int s : kSignals) ::sigaddset(&action.sa_mask, s);  // one ending at a time
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

void OnTerminationSignals(void (*onSignal)()) {
  g_onSignal = onSignal;
  struct sigaction action {};
  action.sa_handler = onSignal ? Note : SIG_DFL;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (onSignal && g_pipe[0] < 0) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    Listen();
  }
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

}  // namespace platform
