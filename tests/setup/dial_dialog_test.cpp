// The dialing dialog, opened by the client list's Dial for the selected
// client: its buttons, its keys, and a dial without a modem port.
#include <cstdlib>
#include <array>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/test_seam.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace seam = platform::seam;
using platform::Window;
using setuptest::SetupDialogs;

constexpr int kCancel = 208;
constexpr const char* kNoNumber = "No number";

struct Buttons {
  std::array<std::string, 8> texts;  // 200 to 207
  std::array<bool, 8> enabled;
  bool operator==(const Buttons&) const = default;
};

// GoogleTest prints a mismatch through this, with + after the text of an enabled button and -
// after that of a disabled one.
std::ostream& operator<<(std::ostream& o, const Buttons& b) {
  for (std::size_t i = 0; i < 8; ++i) o << b.texts[i] << (b.enabled[i] ? "+ " : "- ");
  return o;
}

// Index i stands for control 200 + i, the same order as in the expected arrays.
Buttons Read(Window d) {
  Buttons b;
  for (int i = 0; i < 8; ++i) {
    b.texts[static_cast<std::size_t>(i)] = d.ItemText(200 + i, 100);
    b.enabled[static_cast<std::size_t>(i)] = d.IsItemEnabled(200 + i);
  }
  return b;
}

struct NumbersCase {
  const char* phone1;
  const char* phone2;
  Buttons shown;
};

// Buttons 200 to 203 belong to the first number and 204 to 207 to the second, in the order long
// distance with 1-, long distance, local with 1-, local. A number whose long-distance and local
// forms are equal fills only its first two: "5551212" gives "1-5551212" and "5551212". "7" and "x"
// give none.
TEST_F(SetupDialogs, EachNumberOffersItsFormsOneButtonEach) {
  const std::vector<NumbersCase> cases{
      {"312-555-1212", "",
       {{"1-312-555-1212", "312-555-1212", "1-555-1212", "555-1212", kNoNumber, kNoNumber, kNoNumber, kNoNumber},
        {true, true, true, true, false, false, false, false}}},
      {"5551212", "(312) 555-1212",
       {{"1-5551212", "5551212", kNoNumber, kNoNumber, "1-312-555-1212", "312-555-1212", "1-555-1212", "555-1212"},
        {true, true, false, false, true, true, true, true}}},
      {"7", "15551212",
       {{kNoNumber, kNoNumber, kNoNumber, kNoNumber, "1-5551212", "5551212", kNoNumber, kNoNumber},
        {false, false, false, false, true, true, false, false}}},
      {"1-800-555-1212", "x",
       {{"1-800-555-1212", "800-555-1212", "1-555-1212", "555-1212", kNoNumber, kNoNumber, kNoNumber, kNoNumber},
        {true, true, true, true, false, false, false, false}}},
  };
  for (const NumbersCase& c : cases) {
    Buttons shown;
    int focus = 0;
    // The buttons can be read only while the dialog is open, so they are copied out here; the
    // click on Cancel then ends it.
    InDial(c.phone1, c.phone2, [&](Window d) {
      shown = Read(d);
      focus = d.FocusItem();
      seam::Click(d, kCancel);
    });
    EXPECT_EQ(shown, c.shown) << c.phone1 << " / " << c.phone2;
    EXPECT_EQ(focus, kCancel) << c.phone1;
  }
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// A port is set, so a dial started by either key would leave a message box. Esc goes first, since
// Enter closes the dialog.
TEST_F(SetupDialogs, EnterIsCancelAndEscIsIgnored) {
  WriteSettings("ModemPort=COM1\n");
  std::vector<bool> open;
  InDial("312-555-1212", "", [&](Window d) {
    seam::Key(d, seam::kEscape);
    open.push_back(d.IsShown());
    seam::Key(d, seam::kReturn);
    open.push_back(d.IsShown());
  });
  EXPECT_EQ(open, (std::vector<bool>{true, false}));
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(SetupDialogs, ANumberPressedWithoutAModemPortSaysUseSetupAndCloses) {
  WriteSettings("DialingPrefix=9,\n");
  // Starts as true so that the test also fails if the dialog never opens.
  bool openAfter = true;
  InDial("312-555-1212", "", [&](Window d) {
    seam::Click(d, 201);
    openAfter = d.IsShown();
  });
  EXPECT_FALSE(openAfter);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  const seam::ShownBox& box = seam::ShownBoxes()[0];
  EXPECT_EQ(box.request.text, "Modem Port not defined.\nUse Setup.");
  EXPECT_EQ(box.request.caption, "Quorvane");
  EXPECT_EQ(box.request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(box.ownerTemplate, "");  // the main window's
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// Setup then Dial, as a user sets dialing up: the port chosen in the
// settings dialog is the one the dial asks for.
TEST_F(SetupDialogs, ThePortChosenInSetupIsTheOneDialed) {
  // No real port is touched: COM2 names a device that is not there.
  std::string absent = home.File("no-modem");
  ::setenv(platform::kTestSerialPortsVariable,
           ("COM1=" + absent + ";COM2=" + absent + ";COM3=" + absent + ";COM4=" + absent).c_str(), 1);
  // All four names lead to the same absent path, so the test holds whichever entry the Down key
  // reaches. The name is read back from the list before the click on 924 ends the dialog.
  std::string chosen;
  InSetup([&](Window d) {
    seam::OpenDropDown(d, 400);
    seam::Keyboard(seam::kDown);
    seam::Keyboard(seam::kReturn);
    chosen = d.ListText(400, d.ListSelection(400));
    seam::Click(d, 924);
  });
  InDial("312-555-1212", "", [](Window d) { seam::Click(d, 203); });
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  ASSERT_FALSE(chosen.empty());
  // The number is a negated errno, here ENOENT. The quoted name must be the one picked in setup,
  // which shows that the choice was saved and read again by the dial.
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Error opening port: '" + chosen + "'\n\nError #-2: no such device");
}

}  // namespace
