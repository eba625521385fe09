// Dialing a client through a pseudo-terminal that stands in for the modem:
// the bytes that reach the line, its settings, and every failure the user
// is told of.
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/test_seam.h"
#include "tests/setup/pty_modem.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

// Fixture whose COM1 is a pseudo-terminal: WriteSettings names the port, the variable set by
// UsePorts maps that name to a device, and the test reads the other end of the line.
class ModemDial : public setuptest::SetupDialogs {
 protected:
  void SetUp() override {
    SetupDialogs::SetUp();
    if (!modem.Ok()) GTEST_SKIP() << "this machine gives no pseudo-terminal to stand in for the modem";
    UsePorts("COM1=" + modem.DevicePath());
  }
  // The last argument, 1, replaces an earlier value, so a test may call this again after SetUp
  // with its own list.
  void UsePorts(const std::string& list) { ::setenv(platform::kTestSerialPortsVariable, list.c_str(), 1); }
  // The button is pressed; every message box takes its default answer.
  void DialButton(const char* phone1, int button) {
    InDial(phone1, "", [button](Window d) { seam::Click(d, button); });
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const seam::ShownBox& b : seam::ShownBoxes()) texts.push_back(b.request.text);
    return texts;
  }
  setuptest::PtyModem modem;
};

// A lock file in /run/lock that names the stand-in's device, removed again.
class LockFile {
 public:
  // For /dev/pts/3 the file is /run/lock/LCK..pts_3: the leading /dev/ is dropped and each further
  // slash becomes an underscore. The path must therefore begin with /dev/.
  LockFile(const std::string& devicePath, pid_t holder) {
    std::string name = devicePath.substr(std::string("/dev/").size());
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = "/run/lock/LCK.." + name;
    char line[16];
    // The holder is written in ten columns and a newline, the usual form of serial lock files;
    // with the NUL that is 12 of the 16 bytes.
    std::snprintf(line, sizeof line, "%10d\n", static_cast<int>(holder));
    testsupport::WriteFile(path_, line);
  }
  ~LockFile() {
    std::error_code ec;
    // The error_code form does not throw, which a destructor must not do, and a file that is
    // already gone is no error to it.
    std::filesystem::remove(path_, ec);
  }

 private:
  std::string path_;
};

// A process id that no live process has: a child that has ended.
pid_t EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The child has been reaped by now; unreaped, its id would still count as an existing process.
  return child;
}

struct DialCase {
  const char* prefix;
  const char* phone1;
  int button;
  const char* dialed;
};

TEST_F(ModemDial, SendsTheNumberAt1200EightNOneAndHangsUpAfterOk) {
  const std::vector<DialCase> cases{
      {"9,", "312-555-1212", 201, "9,312-555-1212"},
      {"", "312-555-1212", 201, "312-555-1212"},
      {"9,", "(312) 555-1212", 202, "9,1-555-1212"},
  };
  // One dial after another: each finds the port closed again by the last.
  for (const DialCase& c : cases) {
    seam::Enable();
    // With a real box the dial waits at "Dialed", between the command and the hang-up. The handler
    // uses that moment to read the bytes and the line settings while the port is open, then
    // answers with Enter.
    seam::UseRealMessageBoxes(true);
    WriteSettings("ModemPort=COM1\nDialingPrefix=" + std::string(c.prefix) + "\n");
    const std::string command = "ATDT " + std::string(c.dialed) + "\r\n";
    std::string whileShown;
    termios line{};
    seam::OnMessageBox([&] {
      whileShown = modem.Take(command.size());
      line = modem.LineSettings();
      seam::Keyboard(seam::kReturn);  // OK, dialing has stopped
    });
    DialButton(c.phone1, c.button);
    EXPECT_EQ(whileShown, command) << c.dialed;
    // Only the six bytes of the hang-up may follow, sent after OK was pressed.
    EXPECT_EQ(modem.Take(6), "ATH0\r\n") << c.dialed;
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B1200));
    EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B1200));
    // The character size is a field of several bits, so it is masked with CSIZE and compared as a
    // whole.
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // No parity, one stop bit and no RTS/CTS: together with CS8 this is the 8N1 of the test's
    // name.
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);                 // raw: CR LF go out as they are
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    ASSERT_EQ(seam::ShownBoxes().size(), 1u) << c.dialed;
    const seam::ShownBox& box = seam::ShownBoxes()[0];
    EXPECT_EQ(box.request.text,
              "Dialed: \"" + std::string(c.dialed) + "\"\n\nPick up phone and click\nOK when dialing stops.");
    EXPECT_EQ(box.request.caption, "Quorvane");
    EXPECT_EQ(box.request.icon, platform::MbIcon::None);
    EXPECT_EQ(box.request.buttons, platform::MbButtons::Ok);
    EXPECT_EQ(box.ownerTemplate, "");  // the main window's
    EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"SELECTCLIENT", "DIAL"}));
    EXPECT_TRUE(seam::UnhandledDialogs().empty());
  }
  // The Takes above used up each command and hang-up, so anything left here would be an extra
  // byte.
  EXPECT_EQ(modem.TakeWhatCame(), "");
}

struct FailureCase {
  const char* modemPort;
  const char* told;
};

TEST_F(ModemDial, APortThatCannotBeUsedIsToldAndNothingIsSent) {
  UsePorts("COM1=" + modem.DevicePath() + ";COM2=" + home.File("no-such-device") + ";COM3=" +
           home.File("clients.db"));
  // The numbers told are negated errno values: 2 is ENOENT, 25 ENOTTY and 19 ENODEV.
  const std::vector<FailureCase> cases{
      {"", "Modem Port not defined.\nUse Setup."},
      {"COM2", "Error opening port: 'COM2'\n\nError #-2: no such device"},
      {"COM3", "Error opening port: 'COM3'\n\nError #-25: not a serial device"},  // a file, not a terminal
      {"../pts", "Error opening port: '../pts'\n\nError #-19: the port names no serial device"},
      {"tty S0", "Error opening port: 'tty S0'\n\nError #-19: the port names no serial device"},
  };
  for (const FailureCase& c : cases) {
    seam::Enable();
    WriteSettings("ModemPort=" + std::string(c.modemPort) + "\nDialingPrefix=9,\n");
    bool dialOpen = true;
    InDial("312-555-1212", "", [&](Window d) {
      seam::Click(d, 201);
      dialOpen = d.IsShown();
    });
    EXPECT_FALSE(dialOpen) << c.modemPort;
    ASSERT_EQ(seam::ShownBoxes().size(), 1u) << c.modemPort;
    EXPECT_EQ(seam::ShownBoxes()[0].request.text, c.told);
    EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
    EXPECT_EQ(seam::ShownBoxes()[0].request.caption, "Quorvane");
  }
  EXPECT_EQ(modem.TakeWhatCame(), "");
}

TEST_F(ModemDial, APortLockedByAnotherLiveProgramIsInUse) {
  if (::access("/run/lock", W_OK) != 0) GTEST_SKIP() << "/run/lock is not writable here: no lock file can be made";
  WriteSettings("ModemPort=COM1\n");
  {
    // The parent is alive and is not the dialing process itself, so its lock counts. This block
    // must end before the second lock is made, because both use the same path and the destructor
    // removes it.
    LockFile held(modem.DevicePath(), ::getppid());  // the process that started this test
    DialButton("312-555-1212", 201);
  }
  {
    LockFile stale(modem.DevicePath(), EndedProcess());  // its program has ended: no longer held
    DialButton("312-555-1212", 201);
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error opening port: 'COM1'\n\nError #-16: the port is in use by another program",
                         "Dialed: \"312-555-1212\"\n\nPick up phone and click\nOK when dialing stops.",
                     }));
  EXPECT_EQ(modem.TakeWhatCame(), "ATDT 312-555-1212\r\nATH0\r\n");
}

TEST_F(ModemDial, APortHeldExclusivelyIsInUse) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens a terminal even while it is held exclusively";
  WriteSettings("ModemPort=COM1\n");
  // The flag is set through the test's own open descriptor, and the program's later open then
  // fails with EBUSY.
  ASSERT_EQ(::ioctl(modem.Device(), TIOCEXCL), 0);
  DialButton("312-555-1212", 201);
  ::ioctl(modem.Device(), TIOCNXCL);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Error opening port: 'COM1'\n\nError #-16: the port is in use by another program"});
  EXPECT_EQ(modem.TakeWhatCame(), "");
}

// Serial devices belong to the group dialout; a user outside it is told so.
TEST_F(ModemDial, APortWithoutPermissionAsksAboutTheDialoutGroup) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens every device whatever its permissions";
  WriteSettings("ModemPort=COM1\n");
  // Mode 0 shuts out even the owner, but the descriptor the test already has open keeps working.
  ASSERT_EQ(::chmod(modem.DevicePath().c_str(), 0), 0);
  DialButton("312-555-1212", 201);
  ::chmod(modem.DevicePath().c_str(), 0620);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Error opening port: 'COM1'\n\nError #-13: permission denied; is "
                                              "your user in the dialout group?"});
  EXPECT_EQ(modem.TakeWhatCame(), "");
}

TEST_F(ModemDial, ALineLostBeforeTheHangUpIsTold) {
  seam::UseRealMessageBoxes(true);
  WriteSettings("ModemPort=COM1\n");
  const std::string command = "ATDT 312-555-1212\r\n";
  std::string sent;
  // The two handlers answer the boxes in turn: this one "Dialed", the next one the write error.
  // The command is taken before the line is cut, since closing the master end loses unread bytes.
  seam::OnMessageBox([&] {
    sent = modem.Take(command.size());
    modem.HangUp();  // the modem's side of the line goes away
    seam::Keyboard(seam::kReturn);
  });
  seam::OnMessageBox([] { seam::Keyboard(seam::kReturn); });
  DialButton("312-555-1212", 201);
  EXPECT_EQ(sent, command);
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Error writing to port: 'COM1'\n\nThe modem may not have hung up.");
  EXPECT_EQ(seam::ShownBoxes()[1].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(seam::ShownBoxes()[1].request.caption, "Quorvane");
}

}  // namespace
