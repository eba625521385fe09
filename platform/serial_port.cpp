// The serial port over Qt SerialPort: open, line settings, writes that are
// drained before the next step, and the machine's list of ports.
#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>

#include "platform/serial_port.h"

namespace platform {
namespace {

// How long one write may take to leave the program; at 1200 baud the
// longest command takes a fraction of a second.
constexpr int kDrainMilliseconds = 5000;

// What Qt reports after the device itself looked openable: a lock or an
// exclusive open of another program, a vanished device, a line fault.
int ErrorNumberOf(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::PermissionError: return -EBUSY;
    case QSerialPort::DeviceNotFoundError: return -ENOENT;
    default: return -EIO;
  }
}

QSerialPort::Parity QtParity(Parity p) {
  switch (p) {
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::None: break;
  }
  return QSerialPort::NoParity;
}

bool IsComDevice(const QString& name) {
  return name == "ttyS0" || name == "ttyS1" || name == "ttyS2" || name == "ttyS3";
}

}  // namespace

struct SerialPort::Impl {
  QSerialPort port;
};

SerialPort::SerialPort() : impl_(std::make_unique<Impl>()) {}

SerialPort::~SerialPort() { Close(); }

int SerialPort::Open(std::string_view portName) {
  Close();
  std::optional<std::string> device = SerialDevicePath(portName);
  if (!device) return -ENODEV;
  if (int obstacle = SerialDeviceObstacle(*device)) return obstacle;
  impl_->port.setPortName(QString::fromLocal8Bit(device->data(), static_cast<qsizetype>(device->size())));
  // Opened for reading too, though nothing is read: the replies then queue
  // up harmlessly instead of failing the waits for the writes.
  if (!impl_->port.open(QIODevice::ReadWrite)) return ErrorNumberOf(impl_->port.error());
  return 0;
}

bool SerialPort::SetLine(const SerialLine& line) {
  QSerialPort& p = impl_->port;
  return p.isOpen() && p.setBaudRate(line.baud) &&
         p.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) && p.setParity(QtParity(line.parity)) &&
         p.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
         p.setFlowControl(QSerialPort::NoFlowControl);
}

bool SerialPort::Write(std::string_view bytes) {
  QSerialPort& p = impl_->port;
  if (!p.isOpen()) return false;
  p.clearError();
  const auto size = static_cast<qint64>(bytes.size());
  if (p.write(bytes.data(), size) != size) return false;
  QDeadlineTimer deadline(kDrainMilliseconds);
  while (p.bytesToWrite() > 0)
    if (deadline.hasExpired() || !p.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  // Waits until the device has sent what it holds.
  return p.flush() && p.error() == QSerialPort::NoError;
}

void SerialPort::Close() {
  if (impl_->port.isOpen()) impl_->port.close();
}

bool SerialPort::IsOpen() const { return impl_->port.isOpen(); }

std::vector<std::string> OtherSerialPortNames() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const QString name = info.portName();
    std::string ansi = name.toStdString();
    if (IsComDevice(name) || ansi.size() > 9) continue;
    // Only a name that a port setting can hold and that names the device.
    if (SerialDevicePath(ansi) == "/dev/" + ansi) names.push_back(ansi);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace platform
