#pragma once
// The serial port of the modem, named as the settings name it: "COM1" to
// "COM4" (in any case) are /dev/ttyS0 to /dev/ttyS3, and any other name of
// letters and digits is the device of that name under /dev ("ttyUSB0",
// "ttyACM0"). A name with any other character names no device, so that a
// setting can never reach a path outside /dev.
//
// Tests reach a stand-in device through $QUORVANE_TEST_SERIAL_PORTS, a list
// of name=path pairs separated by ';' ("COM1=/dev/pts/3"); the program
// itself never sets it.
//
// Failures are Linux error numbers, negated: -ENOENT for a device that does
// not exist, -EBUSY for one that another program holds.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr char kTestSerialPortsVariable[] = "QUORVANE_TEST_SERIAL_PORTS";

// The device a port name opens, or nothing when the name names none.
std::optional<std::string> SerialDevicePath(std::string_view portName);

// Why the device cannot be opened, before trying to: 0 when nothing stands
// in the way, else -errno (no such device, not a terminal device, no
// permission, or -EBUSY when another live program's lock file in
// /run/lock or /var/lock names it).
int SerialDeviceObstacle(const std::string& devicePath);

// The serial devices this machine has whose names a port setting can hold
// (letters and digits, at most 9), other than the four that COM1 to COM4
// name; sorted.
std::vector<std::string> OtherSerialPortNames();

enum class Parity { None, Even, Odd };

struct SerialLine {
  int baud = 1200;
  Parity parity = Parity::None;
  int dataBits = 8;
  int stopBits = 1;
};

// One open port, in raw mode, without flow control. The modem's replies
// are never read. Closed at the latest when the object goes.
class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // 0 when open, else a negative error number (-ENODEV for a name that
  // names no device).
  int Open(std::string_view portName);
  // False when the line refuses the settings.
  bool SetLine(const SerialLine& line);
  // Sends every byte and waits until the line has taken them all, since
  // closing drops what is still queued; false when a write fails or is cut
  // short.
  bool Write(std::string_view bytes);
  void Close();
  bool IsOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
