#include "setup/dial_modem.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/serial_port.h"
#include "services/message_boxes.h"
#include "services/settings.h"
#include "text/text_format.h"

namespace setup {
namespace {

// 1200 baud, no parity, 8 data bits, 1 stop bit.
constexpr platform::SerialLine kModemLine{1200, platform::Parity::None, 8, 1};

// A write that fails or is cut short: the user hears what may not have
// happened.
void TellWriteFailed(platform::Window owner, const std::string& port, const char* consequence) {
  services::Tell(owner, text::Format("Error writing to port: '%s'\n\n%s", port, consequence));
}

// Why a port did not open, in words beside its number: the number alone
// tells a user nothing.
struct OpenFailure {
  int error;
  const char* why;
};
constexpr OpenFailure kOpenFailures[] = {
    {-EACCES, "permission denied; is your user in the dialout group?"},
    {-EBUSY, "the port is in use by another program"},
    {-ENOENT, "no such device"},
    {-ENODEV, "the port names no serial device"},
    {-ENOTTY, "not a serial device"},
};

std::string OpenFailureText(int error) {
  for (const OpenFailure& f : kOpenFailures)
    if (f.error == error) return f.why;
  std::string why = std::strerror(-error);
  if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return why;
}

}  // namespace

void DialModem(platform::Window owner, std::string_view number) {
  const std::string port = services::ReadText(services::Setting::ModemPort);
  const std::string prefix = services::ReadText(services::Setting::DialingPrefix);
  if (port.empty()) {
    services::Tell(owner, "Modem Port not defined.\nUse Setup.");
    return;
  }
  // The port name and the prefix reach the device and the modem as data
  // only: nothing runs them.
  platform::SerialPort line;
  if (int error = line.Open(port); error < 0) {
    services::Tell(owner, text::Format("Error opening port: '%s'\n\nError #%i: %s", port, error,
                                       OpenFailureText(error)));
    return;
  }
  if (!line.SetLine(kModemLine)) {
    services::Tell(owner, "Modem Port setup error.");
    line.Close();
    return;
  }
  const std::string dialed = prefix + std::string(number);
  if (!line.Write(text::Format("ATDT %s\r\n", dialed))) {
    line.Close();
    TellWriteFailed(owner, port, "The number was not dialed.");
    return;
  }
  services::Tell(owner,
                 text::Format("Dialed: %c%s%c\n\nPick up phone and click\nOK when dialing stops.", '"', dialed, '"'),
                 platform::MbIcon::None);
  bool hungUp = line.Write("ATH0\r\n");
  line.Close();
  if (!hungUp) TellWriteFailed(owner, port, "The modem may not have hung up.");
}

}  // namespace setup
