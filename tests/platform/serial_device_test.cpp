// Which device a modem port setting opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/serial_port.h"

namespace {

struct PortCase {
  const char* name;
  std::optional<std::string> device;
};

TEST(SerialDevicePath, ComPortsAndDeviceNamesUnderDevOnly) {
  ::unsetenv(platform::kTestSerialPortsVariable);
  const PortCase cases[] = {
      {"COM1", "/dev/ttyS0"},     {"COM4", "/dev/ttyS3"},     {"com2", "/dev/ttyS1"},
      {"COM5", "/dev/COM5"},      {"ttyUSB0", "/dev/ttyUSB0"}, {"ttyACM12", "/dev/ttyACM12"},
      {"", std::nullopt},         {"../sda", std::nullopt},   {"pts/3", std::nullopt},
      {"tty S0", std::nullopt},   {"COM1:", std::nullopt},    {"a;rm", std::nullopt},
      {"ttyUSB1234", std::nullopt},  // ten characters: more than a port setting holds
      {"caf\xE9", std::nullopt},     // letters beyond ASCII are no device name
  };
  for (const PortCase& c : cases) EXPECT_EQ(platform::SerialDevicePath(c.name), c.device) << c.name;
}

TEST(SerialDevicePath, TheTestListMapsNamesInAnyCase) {
  ::setenv(platform::kTestSerialPortsVariable, "COM1=/dev/pts/7;modem=/tmp/x y", 1);
  EXPECT_EQ(platform::SerialDevicePath("com1"), "/dev/pts/7");
  EXPECT_EQ(platform::SerialDevicePath("MODEM"), "/tmp/x y");
  EXPECT_EQ(platform::SerialDevicePath("COM2"), "/dev/ttyS1");
  EXPECT_EQ(platform::SerialDevicePath("../x"), std::nullopt);  // a refused name stays refused
  ::unsetenv(platform::kTestSerialPortsVariable);
}

}  // namespace
