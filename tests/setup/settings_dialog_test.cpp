// The settings dialog, opened by the main window's Setup command: what it
// shows from the settings file and what OK writes back.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "tests/setup/setup_fixture.h"

namespace {

namespace seam = platform::seam;
using platform::Window;
using setuptest::SetupDialogs;

constexpr int kPort = 400;
constexpr int kPrefix = 107;
constexpr int kIndent = 600;
constexpr int kPrePrinted = 500, kPlainEnvelopes = 501, kLetterhead = 502, kPlainPaper = 503;
constexpr int kOk = 924, kCancel = 912;
constexpr int kTextBoxes[] = {100, 101, 102, 103, 104, 105, kPrefix};

// What the dialog shows.
struct Shown {
  std::vector<std::string> texts;  // edits 100 to 105, then 107
  std::string port;                // the selected port, empty for none
  // Expected values are given by position, so reordering these flags changes what the rows mean
  // without a compile error.
  bool indent, prePrinted, plainEnvelopes, letterhead, plainPaper;
  bool operator==(const Shown&) const = default;
};

Shown Read(Window d) {
  Shown s{};
  for (int id : kTextBoxes) s.texts.push_back(d.ItemText(id, 200));
  // A negative selection means that no port is chosen; it must not reach ListText as an index.
  int chosen = d.ListSelection(kPort);
  s.port = chosen < 0 ? "" : d.ListText(kPort, chosen);
  s.indent = d.IsItemChecked(kIndent);
  s.prePrinted = d.IsItemChecked(kPrePrinted);
  s.plainEnvelopes = d.IsItemChecked(kPlainEnvelopes);
  s.letterhead = d.IsItemChecked(kLetterhead);
  s.plainPaper = d.IsItemChecked(kPlainPaper);
  return s;
}

// GoogleTest prints a Shown through this when a comparison fails. The texts are quoted so that
// empty ones can be seen, and the flags follow as digits: the defaults read 10101.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
  for (const std::string& t : s.texts) o << '"' << t << "\" ";
  return o << "port " << s.port << " flags " << s.indent << s.prePrinted << s.plainEnvelopes << s.letterhead
           << s.plainPaper;
}

// The file is removed after the start, so OK creates it anew with the dialog's keys alone and no
// data-file lines.
TEST_F(SetupDialogs, FirstOpeningWithoutASettingsFileShowsTheDefaultsAndOkWritesThem) {
  StartProgram();
  std::filesystem::remove(SettingsPath());
  Shown shown;
  int focus = 0;
  std::vector<std::string> ports;
  std::string caption;
  InSetup([&](Window d) {
    shown = Read(d);
    focus = d.FocusItem();
    for (int i = 0; i < d.ListCount(kPort); ++i) ports.push_back(d.ListText(kPort, i));
    seam::Click(d, kOk);
  });
  EXPECT_EQ(shown, (Shown{std::vector<std::string>(7, ""), "", true, false, true, false, true}));
  EXPECT_EQ(focus, 100);
  // Stops the test here if there are fewer ports, since begin() + 4 would otherwise run past the
  // end.
  ASSERT_GE(ports.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(ports.begin(), ports.begin() + 4),
            (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4"}));
  // Every other port is a device name a port setting can hold.
  for (std::size_t i = 4; i < ports.size(); ++i) {
    EXPECT_LE(ports[i].size(), 9u) << ports[i];
    EXPECT_EQ(ports[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos)
        << ports[i];
  }
  // No port was chosen, so none is written; empty texts are written empty.
  EXPECT_EQ(Settings(),
            "[Quorvane]\nCompanyLine1=\nCompanyLine2=\nCompanyLine3=\nCompanyLine4=\nCompanyLine5=\nNoteLine=\n"
            "DialingPrefix=\nIndentMultiLines=1\nPrePrintedEnvelopes=0\nUsingLetterhead=0\n");
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// A settings file as the user left it; what the dialog shows; the file after OK.
struct FileCase {
  const char* name;
  std::string before;  // after the data-file keys
  Shown shown;
  // Keys already in the file are rewritten where they stand and missing ones are added behind them
  // in a fixed order, so each row spells out the full text.
  std::string after;
};

// A company line of one character, X, shows empty and is written back empty, while the two of AB
// survive. Port names match without regard to case and by their beginning, so c picks COM1, the
// first in the list. COM9 matches none, so nothing is selected and its line stays as it was. A
// flag is on only for the value 1; 2 and -1 show as off and become 0.
TEST_F(SetupDialogs, ShowsTheFileAndOkRewritesEveryKeyButAnUnchosenPort) {
  // A company line holds 79 characters, so these followed by xyz, 82 in all, come back without the
  // xyz. The prefix is cut in the same way from 22 characters to 19.
  const std::string seventyNine(79, 'w');
  const std::vector<FileCase> cases{
      {"all set, one-character line, lower-case port",
       "CompanyLine1=Acme Tools\nCompanyLine2=X\nNoteLine=Thanks!\nModemPort=com2\nDialingPrefix=9,\n"
       "IndentMultiLines=0\nPrePrintedEnvelopes=1\nUsingLetterhead=1\n",
       {{"Acme Tools", "", "", "", "", "Thanks!", "9,"}, "COM2", false, true, false, true, false},
       "CompanyLine1=Acme Tools\nCompanyLine2=\nNoteLine=Thanks!\nModemPort=COM2\nDialingPrefix=9,\n"
       "IndentMultiLines=0\nPrePrintedEnvelopes=1\nUsingLetterhead=1\nCompanyLine3=\nCompanyLine4=\nCompanyLine5=\n"},
      {"unknown port kept, flags other than 1 are off, long values cut",
       "ModemPort=COM9\nIndentMultiLines=2\nPrePrintedEnvelopes=2\nUsingLetterhead=-1\nCompanyLine5=" +
           seventyNine + "xyz\nDialingPrefix=1234567890123456789012\n",
       {{"", "", "", "", seventyNine, "", "1234567890123456789"}, "", false, false, true, false, true},
       "ModemPort=COM9\nIndentMultiLines=0\nPrePrintedEnvelopes=0\nUsingLetterhead=0\nCompanyLine5=" + seventyNine +
           "\nDialingPrefix=1234567890123456789\nCompanyLine1=\nCompanyLine2=\nCompanyLine3=\nCompanyLine4=\n"
           "NoteLine=\n"},
      {"a port's first letters choose it, two characters show",
       "ModemPort=c\nCompanyLine3=AB\n",
       {{"", "", "AB", "", "", "", ""}, "COM1", true, false, true, false, true},
       "ModemPort=COM1\nCompanyLine3=AB\nCompanyLine1=\nCompanyLine2=\nCompanyLine4=\nCompanyLine5=\nNoteLine=\n"
       "DialingPrefix=\nIndentMultiLines=1\nPrePrintedEnvelopes=0\nUsingLetterhead=0\n"},
  };
  for (const FileCase& c : cases) {
    WriteSettings(c.before);
    Shown shown;
    InSetup([&](Window d) {
      shown = Read(d);
      seam::Click(d, kOk);
    });
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(Settings(), "[Quorvane]\n" + DataFileLines() + c.after) << c.name;
  }
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// Keys of the same name in other sections are neither read nor changed: COM3 under [After] selects
// no port, so no ModemPort line appears under [Quorvane]. The new keys go at the end of their own
// section, before the blank line that parts it from the next.
TEST_F(SetupDialogs, OkKeepsTheFilesOtherLinesAndSections) {
  testsupport::WriteFile(SettingsPath(), "; kept as it is\n[Elsewhere]\nCompanyLine1=not ours\n\n[Quorvane]\n" +
                                             DataFileLines() + "NoteLine=n1\n\n[After]\nModemPort=COM3\n");
  InSetup([](Window d) {
    seam::Type(d, 100, "Acme");
    seam::Click(d, kOk);
  });
  EXPECT_EQ(Settings(), "; kept as it is\n[Elsewhere]\nCompanyLine1=not ours\n\n[Quorvane]\n" + DataFileLines() +
                            "NoteLine=n1\nCompanyLine1=Acme\nCompanyLine2=\nCompanyLine3=\nCompanyLine4=\n"
                            "CompanyLine5=\nDialingPrefix=\nIndentMultiLines=1\nPrePrintedEnvelopes=0\n"
                            "UsingLetterhead=0\n\n[After]\nModemPort=COM3\n");
}

// A setting longer than its box shows from its start, as it reads; the
// focused first box too.
TEST_F(SetupDialogs, ALongSettingShowsFromItsStart) {
  // At 70 characters this stays under the 79 a company line holds, so the whole text is kept and
  // only the caret's place is in question.
  const std::string note = "Payment due within 30 days. Late payments incur 1.5% interest a month.";
  WriteSettings("CompanyLine2=" + note + "\nNoteLine=" + note + "\n");
  // Starting from -1, a caret that was never read cannot pass for position 0.
  int noteCaret = -1, nameCaret = -1;
  std::string shown;
  InSetup([&](Window d) {
    noteCaret = seam::AccessibleText(d, 105).caret;
    nameCaret = seam::AccessibleText(d, 101).caret;
    shown = d.ItemText(105, 200);
    seam::Click(d, kCancel);
  });
  EXPECT_EQ(shown, note);
  EXPECT_EQ(noteCaret, 0);
  EXPECT_EQ(nameCaret, 0);
}

TEST_F(SetupDialogs, WhatTheUserChoosesIsWritten) {
  WriteSettings("ModemPort=COM1\n");
  Shown afterClicks;
  std::string typedPort;
  InSetup([&](Window d) {
    seam::Type(d, 100, "Acme Tools & Dies");
    seam::Type(d, 104, std::string(85, 'z'));  // the box takes 79
    seam::Type(d, 105, "Net 30");
    seam::Type(d, kPrefix, "9,");
    seam::OpenDropDown(d, kPort);
    // From COM1, the port in the file, two Downs pass COM2 and reach COM3; Return then takes it.
    seam::Keyboard(seam::kDown);
    seam::Keyboard(seam::kDown);
    seam::Keyboard(seam::kReturn);
    typedPort = d.ListText(kPort, d.ListSelection(kPort));
    seam::Click(d, kIndent);
    seam::Click(d, kPrePrinted);   // the paper choice stays as it was
    afterClicks = Read(d);
    seam::Click(d, kLetterhead);   // and the envelope choice stays now
    seam::Click(d, kOk);
  });
  EXPECT_EQ(typedPort, "COM3");
  EXPECT_EQ(afterClicks, (Shown{{"Acme Tools & Dies", "", "", "", std::string(79, 'z'), "Net 30", "9,"},
                                "COM3", false, true, false, false, true}));
  EXPECT_EQ(Settings(), "[Quorvane]\n" + DataFileLines() +
                            "ModemPort=COM3\nCompanyLine1=Acme Tools & Dies\nCompanyLine2=\nCompanyLine3=\n"
                            "CompanyLine4=\nCompanyLine5=" + std::string(79, 'z') +
                            "\nNoteLine=Net 30\nDialingPrefix=9,\nIndentMultiLines=0\nPrePrintedEnvelopes=1\n"
                            "UsingLetterhead=1\n");
}

TEST_F(SetupDialogs, ArrowsMoveWithinEachRadioPairOnly) {
  Shown shown;
  InSetup([&](Window d) {
    d.SetFocusItem(kPlainPaper);
    seam::Key(d, seam::kDown);  // wraps to Letterhead, not on to the buttons
    d.SetFocusItem(kPlainEnvelopes);
    seam::Key(d, seam::kDown);  // wraps to Pre-printed
    shown = Read(d);
    seam::Click(d, kCancel);
  });
  // The arrow keys check the button they move to, so the check marks are tested rather than the
  // focus.
  EXPECT_TRUE(shown.letterhead && shown.prePrinted);
  EXPECT_FALSE(shown.plainPaper || shown.plainEnvelopes);
}

// The keyboard's focus enters a radio group on its checked button, from
// either side, whichever of the group carries the tab stop.
TEST_F(SetupDialogs, TabEntersEachRadioGroupOnItsCheckedButton) {
  // This checks the second button of the envelope pair and the first of the paper pair, so a Tab
  // that simply went to a pair's first button would fail on the envelopes.
  WriteSettings("PrePrintedEnvelopes=0\nUsingLetterhead=1\n");
  std::vector<int> focus;
  InSetup([&](Window d) {
    d.SetFocusItem(kIndent);
    seam::Key(d, seam::kTab);
    focus.push_back(d.FocusItem());
    seam::Key(d, seam::kTab);
    focus.push_back(d.FocusItem());
    seam::Key(d, seam::kBacktab);
    focus.push_back(d.FocusItem());
    seam::Click(d, kCancel);
  });
  EXPECT_EQ(focus, (std::vector<int>{kPlainEnvelopes, kLetterhead, kPlainEnvelopes}));
}

TEST_F(SetupDialogs, CancelCloseEnterAndEscWriteNothing) {
  WriteSettings("CompanyLine1=Acme\nModemPort=COM2\n");
  const std::string before = Settings();
  std::vector<bool> openAfter;
  auto change = [](Window d) {
    seam::Type(d, 100, " changed");
    seam::Click(d, kPrePrinted);
    seam::Click(d, kIndent);
  };
  InSetup([&](Window d) {
    change(d);
    seam::Key(d, seam::kReturn);
    openAfter.push_back(d.IsShown());
    seam::Key(d, seam::kEscape);
    openAfter.push_back(d.IsShown());
    d.SetFocusItem(105);
    seam::Key(d, seam::kReturn);
    openAfter.push_back(d.IsShown());
    seam::Click(d, kCancel);
  });
  // The answer is set before the dialog opens, because the question comes up while SystemClose is
  // still running.
  seam::AnswerMessageBox(platform::MbResult::No);  // "Save changes?"
  InSetup([&](Window d) {
    change(d);
    seam::SystemClose(d);
  });
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"NAMEDIALOG", "NAMEDIALOG"}));
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// Each case puts a different obstacle at the settings path, and the same steps then run against
// it: OK must fail with one message box, keep the dialog and its typed text, and leave the
// obstacle as it was.
TEST_F(SetupDialogs, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  namespace fs = std::filesystem;
  StartProgram();
  const std::string before = "[Quorvane]\nNoteLine=Thanks\n";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> expectUntouched;
  } cases[] = {
      {"a directory in its place",
       [&] { fs::create_directory(SettingsPath()); },
       [&] { EXPECT_TRUE(fs::is_directory(SettingsPath())); }},
      // The user's "do not touch" holds, for root too.
      {"a read-only file",
       [&] {
         testsupport::WriteFile(SettingsPath(), before);
         fs::permissions(SettingsPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       [&] {
         EXPECT_EQ(testsupport::ReadFile(SettingsPath()), before);
         EXPECT_EQ(fs::status(SettingsPath()).permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      // A device is never replaced by a regular file.
      {"a link to /dev/null",
       [&] { fs::create_symlink("/dev/null", SettingsPath()); },
       [&] {
         // A save that wrote a new file and renamed it over the path would replace the link
         // itself, so the link is checked as well as the device.
         EXPECT_EQ(fs::read_symlink(SettingsPath()), "/dev/null");
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the case before left, be it a directory or a file; a link is removed without
    // being followed, so /dev/null is not touched. The path must be free because create_symlink
    // fails on an existing one.
    fs::remove_all(SettingsPath());
    c.make();
    seam::Enable();
    bool stillOpen = false;
    std::string kept;
    InSetup([&](Window d) {
      seam::Type(d, 100, "Acme");
      seam::Click(d, kOk);
      stillOpen = d.IsShown();
      kept = d.ItemText(100, 80);
      seam::Click(d, kCancel);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, "Acme");
    // The ASSERT guards the index 0 used below. On failure it leaves the whole test, so the
    // remaining cases do not run.
    ASSERT_EQ(seam::ShownBoxes().size(), 1u);
    const platform::MessageBoxRequest& box = seam::ShownBoxes()[0].request;
    EXPECT_EQ(box.text, "The settings could not be saved in\n" + SettingsPath());
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(box.icon, platform::MbIcon::Stop);
    EXPECT_EQ(seam::ShownBoxes()[0].ownerTemplate, "NAMEDIALOG");
    c.expectUntouched();
  }
}

}  // namespace
