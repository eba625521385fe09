#pragma once
// A pseudo-terminal standing in for the modem: the program opens its
// device as the modem port, the test reads what reached the line from the
// other side and looks at the line settings.
#include <termios.h>

#include <string>

namespace setuptest {

class PtyModem {
 public:
  PtyModem();  // Ok() says whether the machine gave one
  ~PtyModem();
  PtyModem(const PtyModem&) = delete;
  PtyModem& operator=(const PtyModem&) = delete;

  bool Ok() const { return master_ >= 0; }
  const std::string& DevicePath() const { return path_; }
  int Device() const { return device_; }  // the test's own open of the device

  // What has reached the line: waits until `count` bytes have come (at
  // most a few seconds), then takes whatever is there.
  std::string Take(std::size_t count);
  // What is there now, after giving the line a moment to deliver.
  std::string TakeWhatCame();
  termios LineSettings() const;
  // The modem side goes away: later writes to the device fail.
  void HangUp();

 private:
  int master_ = -1;
  int device_ = -1;
  std::string path_;
};

}  // namespace setuptest
