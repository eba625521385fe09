/*
 * Opens both ends of a pseudo-terminal and keeps them: the tests read from master_ what the
 * program writes to the device, and query the settings through device_. Holding device_ open keeps
 * the line alive between dials. A master_ of -1 marks a line that was never made or has been hung
 * up.
 */
#include "tests/setup/pty_modem.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <array>

namespace setuptest {

PtyModem::PtyModem() {
  std::array<char, 128> name{};
  if (::openpty(&master_, &device_, name.data(), nullptr, nullptr) != 0) {
    master_ = device_ = -1;
    return;
  }
  path_ = name.data();
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyModem::~PtyModem() {
  if (master_ >= 0) ::close(master_);
  if (device_ >= 0) ::close(device_);
}

std::string PtyModem::Take(std::size_t count) {
  // Fifty waits of 100 ms make about five seconds; the last read may bring more than count bytes.
  std::string got;
  // A generous limit: it only matters when the bytes never come.
  for (int waits = 0; got.size() < count && waits < 50 && master_ >= 0; ++waits) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    std::array<char, 256> bytes{};
    ssize_t n = ::read(master_, bytes.data(), bytes.size());
    if (n > 0) got.append(bytes.data(), static_cast<std::size_t>(n));
  }
  return got;
}

std::string PtyModem::TakeWhatCame() {
  std::string got;
  pollfd p{master_, POLLIN, 0};
  while (master_ >= 0 && ::poll(&p, 1, 200) > 0) {
    std::array<char, 256> bytes{};
    ssize_t n = ::read(master_, bytes.data(), bytes.size());
    if (n <= 0) break;
    got.append(bytes.data(), static_cast<std::size_t>(n));
  }
  return got;
}

termios PtyModem::LineSettings() const {
  termios t{};
  ::tcgetattr(device_, &t);
  return t;
}

void PtyModem::HangUp() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

}  // namespace setuptest
