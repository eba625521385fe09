// The lists' context menus through the real widgets: what screen readers
// hear of them, the statement's and the invoice's preview with Save as
// PDF and Mail, and who owes what in its listing window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/accounts/century_books.h"
#include "tests/support/program_fixture.h"
#include "text/today.h"

namespace accounts_test {
namespace {

namespace seam = platform::seam;
namespace fs = std::filesystem;
using platform::Window;
using seam::MenuRequest;

// Numbers repeat between these lines because a control's number counts only within its own dialog:
// 100 is the list, the page or the OK button, depending on the window it is used with.
constexpr int kClientList = 100, kInvoiceList = 100;
constexpr int kPage = 100, kPrint = 101, kSavePdf = 102, kMail = 103, kCancel = 104;
constexpr int kFileName = 200, kFileOk = 100;

std::string PdfText(const fs::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string text;
  char buffer[4096];
  // The pipe is tested ahead of the read in the condition, so a failed popen gives an empty text
  // and fread never sees a null stream.
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  return text;
}

// Puts the century books into the home folder after the base class has set itself up, and before a
// test opens a list on them.
class GettingPaidWindow : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteCenturyBooks(home.path());
  }
  // Not a plain conversion: it also expects the role "menu item" of the entries it is given, so
  // comparing the names checks what a screen reader is told as well.
  std::vector<std::string> MenuNames(const std::vector<seam::MenuItemHeard>& items) {
    std::vector<std::string> names;
    for (const auto& i : items) {
      EXPECT_EQ(i.role, "menu item") << i.name;
      names.push_back(i.name);
    }
    return names;
  }
};

TEST_F(GettingPaidWindow, TheClientListsStatementSavesAsAPdf) {
  std::vector<seam::MenuItemHeard> heard;
  seam::AccessibleInfo page;
  int focus = 0;
  std::string offered;
  const fs::path pdf = home.path() / "acme statement.pdf";
  // The handlers are set from the outside in, before the step that opens their menu or dialog: the
  // menu's, then the preview's, and inside that the file name's. They only note what they see in
  // the locals above, and the checks follow once Press has returned.
  Press(app::kClientsCommand, "SELECTCLIENT", [&](Window d) {
    seam::OnContextMenu([&] {
      heard = seam::OpenMenuItems();
      // The three bytes are the UTF-8 form of the ellipsis that ends the menu's text; three full
      // stops would not match.
      seam::PickMenuItem("Statement\xE2\x80\xA6");
    });
    seam::OnDialog("SENDPREVIEW", [&](Window p) {
      page = seam::Accessible(p, kPage);
      focus = p.FocusItem();
      seam::OnDialog("GETFILENAME", [&](Window n) {
        offered = n.ItemText(kFileName, 200);
        // The field already holds the offered name, so it is emptied before another is typed.
        seam::ClearText(n, kFileName);
        seam::Type(n, kFileName, (home.path() / "acme statement").string());
        seam::Click(n, kFileOk);
      });
      seam::Click(p, kSavePdf);
    });
    seam::AskContextMenu(d, kClientList, MenuRequest::RightClick, 0);
    seam::Click(d, 905);
  });
  EXPECT_EQ(MenuNames(heard), (std::vector<std::string>{"Statement\xE2\x80\xA6", "Mail statement\xE2\x80\xA6", "Who owes what\xE2\x80\xA6"}));
  EXPECT_EQ(focus, kPrint);
  // The window works with today's date and not the books' fixed day, so the days and sums change
  // with the clock and only the start of the description is compared. A find from the end that may
  // start only at 0 is a test for a prefix.
  EXPECT_EQ(page.description.rfind("Statement as of " + text::TodayText() + ", Acme Tool Supply, ", 0), 0u)
      << page.description;
  // The file name dialog offers the day's name; ".pdf" is added to a name without one.
  EXPECT_EQ(offered.rfind("Statement-", 0), 0u) << offered;
  // The name was typed without an ending, so the file being there under ".pdf" shows that one was
  // added.
  ASSERT_TRUE(fs::exists(pdf));
  ASSERT_FALSE(seam::ShownBoxes().empty());
  EXPECT_EQ(seam::ShownBoxes().back().request.text, "Saved as " + pdf.string() + ".");
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) return;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Statement as of " + text::TodayText()), std::string::npos) << text;
  EXPECT_NE(text.find("Acme Tool Supply"), std::string::npos) << text;
  EXPECT_NE(text.find("00001001"), std::string::npos) << text;
}

TEST_F(GettingPaidWindow, TheInvoiceListsMailAsPdfOpensTheMailProgram) {
  if (std::system("xdg-email --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdg-utils is not installed";
  // A desktop of the test's own whose mailto: handler records its argument.
  testsupport::TempDir desktop;
  fs::create_directories(desktop.path() / "data/applications");
  fs::create_directories(desktop.path() / "config");
  const fs::path recorded = desktop.path() / "recorded", program = desktop.path() / "mail-stand-in";
  // Records the first argument alone and without an end mark, as the message comes as a single
  // mailto: link.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << recorded.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  std::ofstream(desktop.path() / "data/applications/stand-in.desktop")
      << "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" << program.string() << " %u\n";
  std::ofstream(desktop.path() / "config/mimeapps.list") << "[Default Applications]\nx-scheme-handler/mailto=stand-in.desktop\n";
  // Set in the test's own process, since the windows run in it and the mail program they start
  // inherits these values.
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"DISPLAY", ":99"},
                                                        {"XDG_CURRENT_DESKTOP", ""},
                                                        {"XDG_DATA_HOME", (desktop.path() / "data").string()},
                                                        {"XDG_DATA_DIRS", (desktop.path() / "none").string()},
                                                        {"XDG_CONFIG_HOME", (desktop.path() / "config").string()},
                                                        {"XDG_RUNTIME_DIR", desktop.path().string()}})
    ::setenv(name.c_str(), value.c_str(), 1);

  std::vector<seam::MenuItemHeard> heard;
  int focus = 0;
  Press(app::kInvoicesCommand, "SELECTINVOICE", [&](Window d) {
    // The menu is asked for with a key below, which names no row, so the row has to be selected
    // beforehand. A right click passes its row along.
    seam::SelectItem(d, kInvoiceList, 0);
    seam::OnContextMenu([&] {
      heard = seam::OpenMenuItems();
      seam::PickMenuItem("Mail as PDF\xE2\x80\xA6");
    });
    seam::OnDialog("SENDPREVIEW", [&](Window p) {
      focus = p.FocusItem();
      seam::Click(p, kMail);
    });
    seam::AskContextMenu(d, kInvoiceList, MenuRequest::ShiftF10);
    seam::Click(d, 905);
  });
  // Taken back before the first assertion, because a failing one leaves the test at once and later
  // tests would inherit the private desktop.
  for (const char* name : {"DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
    ::unsetenv(name);
  // Asked with a key, the menu's first item is the one a screen reader says.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(MenuNames(heard), (std::vector<std::string>{"New invoice like this\xE2\x80\xA6", "Mail as PDF\xE2\x80\xA6",
                                                        "Save as PDF\xE2\x80\xA6"}));
  EXPECT_TRUE(heard[0].active);
  // The preview opens with the focus on the button for what was picked: Mail here, Print for the
  // statement in the test above.
  EXPECT_EQ(focus, kMail);
  std::ifstream in(recorded);
  std::string mailto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(mailto.starts_with("mailto:jo@acme.example?subject=Invoice%2000001001%20from%20Quorvane")) << mailto;
  const std::size_t attach = mailto.find("&attach=");
  ASSERT_NE(attach, std::string::npos) << mailto;
  // 8 is the length of "&attach=". The path is read to the end of the link and used as it stands,
  // so it must be the last parameter and hold nothing that was escaped.
  EXPECT_TRUE(fs::exists(mailto.substr(attach + 8))) << mailto;
  EXPECT_TRUE(seam::ShownBoxes().empty());  // no box when the mail program took it
}

TEST_F(GettingPaidWindow, WhoOwesWhatListsTheClientsAndAMissingMailProgramIsTold) {
  std::string listing, preview;
  // Copied into a string of its own, because the pointer from getenv may no longer hold the old
  // value after setenv.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  Press(app::kClientsCommand, "SELECTCLIENT", [&](Window d) {
    seam::OnContextMenu([] { seam::PickMenuItem("Who owes what\xE2\x80\xA6"); });
    seam::OnDialog("REPORT", [&](Window r) {
      listing = r.ItemText(100, 1 << 16);
      seam::Click(r, 905);
    });
    seam::AskContextMenu(d, kClientList, MenuRequest::MenuKey);
    // Mail statement with no program for mail: said in a box, the preview stays open.
    ::setenv("PATH", "/nonexistent", 1);
    // From here on PATH leads nowhere, so no helper program can be found by name. The old value is
    // put back before the list is left.
    seam::SelectItem(d, kClientList, 1);
    seam::OnContextMenu([] { seam::PickMenuItem("Mail statement\xE2\x80\xA6"); });
    seam::OnDialog("SENDPREVIEW", [&](Window p) {
      seam::Click(p, kMail);
      // Noted between the two clicks, because Cancel closes the preview and its state afterwards
      // would say nothing about Mail.
      preview = p.IsAlive() ? "open" : "closed";
      seam::Click(p, kCancel);
    });
    seam::AskContextMenu(d, kClientList, MenuRequest::RightClick, 1);
    ::setenv("PATH", path.c_str(), 1);
    seam::Click(d, 905);
  });
  EXPECT_EQ(listing.rfind("Who Owes What as of " + text::TodayText(), 0), 0u) << listing;
  // The listing window's text separates its lines with carriage return and line feed, unlike the
  // command's output, so the pattern pins a line's start with both.
  EXPECT_NE(listing.find("\r\n Acme Tool Supply "), std::string::npos) << listing;
  EXPECT_NE(listing.find("\r\n Total "), std::string::npos) << listing;
  EXPECT_EQ(preview, "open");
  // Exactly one box: the report adds none, and the failed mail is told once. The count is asserted
  // before the box is read.
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text.rfind("No mail program: ", 0), 0u) << seam::ShownBoxes()[0].request.text;
  EXPECT_NE(seam::ShownBoxes()[0].request.text.find("The PDF is "), std::string::npos);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

}  // namespace
}  // namespace accounts_test
