// Which device a port name opens, and what stands in the way of opening
// it: plain POSIX, no Qt.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/serial_port.h"

namespace platform {
namespace {

constexpr std::size_t kLongestPortName = 9;  // what the port setting holds

bool IsPortName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestPortName &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The device the test stand-in list gives the name, if it names one.
std::optional<std::string> TestDevice(std::string_view name) {
  const char* list = std::getenv(kTestSerialPortsVariable);
  if (!list) return std::nullopt;
  std::string_view rest = list;
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find(';'), rest.size());
    std::string_view pair = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && SameName(pair.substr(0, eq), name)) return std::string(pair.substr(eq + 1));
  }
  return std::nullopt;
}

// The lock file's name for a device, as serial programs write it:
// "LCK.." and the path below /dev with '/' turned into '_'.
std::string LockFileName(const std::string& devicePath) {
  std::string name = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
  std::replace(name.begin(), name.end(), '/', '_');
  return "LCK.." + name;
}

// The process id a lock file holds: ASCII digits, maybe padded with
// blanks, or four binary bytes in the oldest form; 0 when it holds none.
pid_t LockHolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  std::array<char, 64> bytes{};
  ssize_t n = ::read(fd, bytes.data(), bytes.size() - 1);
  ::close(fd);
  if (n <= 0) return 0;
  std::string_view text(bytes.data(), static_cast<std::size_t>(n));
  std::size_t at = text.find_first_not_of(" \t");
  if (at != std::string_view::npos && std::isdigit(static_cast<unsigned char>(text[at]))) {
    long pid = std::strtol(bytes.data() + at, nullptr, 10);
    return pid > 0 && pid < 0x7fffffff ? static_cast<pid_t>(pid) : 0;
  }
  if (n == 4) {
    std::int32_t pid = 0;
    std::memcpy(&pid, bytes.data(), sizeof pid);
    return pid > 0 ? pid : 0;
  }
  return 0;
}

bool IsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Another live program's lock file names the device. A lock of a program
// that has ended is stale and does not count.
bool HeldByAnotherProgram(const std::string& devicePath) {
  for (const char* dir : {"/run/lock", "/var/lock"}) {
    pid_t holder = LockHolder(std::string(dir) + "/" + LockFileName(devicePath));
    if (holder > 0 && holder != ::getpid() && IsAlive(holder)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> SerialDevicePath(std::string_view portName) {
  if (!IsPortName(portName)) return std::nullopt;
  if (std::optional<std::string> stand = TestDevice(portName)) return stand;
  constexpr std::array<std::string_view, 4> kComPorts{"COM1", "COM2", "COM3", "COM4"};
  for (std::size_t i = 0; i < kComPorts.size(); ++i)
    if (SameName(portName, kComPorts[i])) return "/dev/ttyS" + std::to_string(i);
  return "/dev/" + std::string(portName);
}

int SerialDeviceObstacle(const std::string& devicePath) {
  struct stat st {};
  if (::stat(devicePath.c_str(), &st) != 0) return -errno;
  if (!S_ISCHR(st.st_mode)) return -ENOTTY;
  if (::access(devicePath.c_str(), R_OK | W_OK) != 0) return -errno;
  if (HeldByAnotherProgram(devicePath)) return -EBUSY;
  return 0;
}

}  // namespace platform
