// The date dialog and the report, opened with the main window's Reports.
#include <algorithm>

#include "app/main_window.h"
#include "reports/date_presets.h"
#include "services/list_font.h"
#include "services/program_state.h"
#include "tests/invoices/invoice_fixture.h"
#include "text/today.h"

namespace {

using namespace invoices_test;

// Control ids count within one dialog, so kFrom and kText can both be 100: the first is used on
// DATE, the second on REPORT.
constexpr int kFrom = 100, kTo = 101, kOk = 924, kCancel = 912;
constexpr int kText = 100, kPrint = 906, kClose = 905;

// Each test hands its clicks and checks to Reports as actions, which run while the dialogs are
// open. They copy what they see into locals of the test, and the expectations after Reports read
// those locals, the services globals that OK fills and the seam's record of dialogs.
class ReportDialogs : public InvoiceDialogs {
 protected:
  void SetUp() override {
    InvoiceDialogs::SetUp();
    // The range and the paid choice are globals that outlive a test, so they are reset before each
    // one.
    services::ResetProgramState();
    Write("clients.db", Records({Client("Jo Smith", "Acme Tool Supply")}));
    Write("invoices.db", Records({Invoice(0, "12/25/93", "00000042", 'P'), Invoice(0, "01/02/94", "43")}));
    // The one charge belongs to invoice 0, the paid one. Invoice 1 has none, so listing both still
    // totals 10.00.
    Write("charges.db", Records({Charge(0, 0, "a", 10.0f)}));
  }
  // Presses Reports; `date` is the user in the date dialog, `report` in the
  // report when it opens.
  void Reports(seam::DialogAction date, seam::DialogAction report = nullptr) {
    // A test that must change something after start-up creates the window itself first; a repeated
    // call uses the same window again.
    if (!main.IsAlive()) {
      main = app::CreateMainWindow();
      platform::ShowWindow(main);
    }
    // The actions have to be in place before the click, because the dialogs open and close inside
    // it.
    seam::OnDialog("DATE", std::move(date));
    if (report) seam::OnDialog("REPORT", std::move(report));
    seam::Click(main, app::kReportsCommand);
  }
  static bool ReportOpened() {
    for (const std::string& name : seam::OpenedDialogs())
      if (name == "REPORT") return true;
    return false;
  }
};

TEST_F(ReportDialogs, OpensOnTheWholePastWithPaidAndThePresetsFillBothDates) {
  const text::CalendarDay today = text::Today();
  struct Seen {
    std::string from, to;
    int focus;
  };
  std::vector<Seen> seen;
  Reports([&](Window d) {
    seen.push_back({d.ItemText(kFrom, 15), d.ItemText(kTo, 15), d.FocusItem()});
    EXPECT_TRUE(d.IsItemChecked(600));
    EXPECT_FALSE(d.IsItemChecked(601) || d.IsItemChecked(602));
    // Moves the choice off 600, the one checked at opening, so that a preset that put it back
    // would show in the check after the loop.
    seam::Click(d, 602);
    // The ids stand in the order of the presets array below. Entry 0 of seen is the dialog as it
    // opened, so preset i is compared with seen[i + 1].
    for (int preset : {202, 203, 204}) {
      seam::Click(d, preset);
      seen.push_back({d.ItemText(kFrom, 15), d.ItemText(kTo, 15), d.FocusItem()});
    }
    EXPECT_TRUE(d.IsItemChecked(602));  // the presets leave the choice alone
    seam::Click(d, kOk);
  }, [](Window d) { seam::Click(d, kClose); });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].from, "00/00/00");
  EXPECT_EQ(seen[0].to, text::DateText(today));
  EXPECT_EQ(seen[0].focus, kFrom);
  const reports::DateRange presets[] = {reports::ThisMonth(today), reports::LastMonth(today), reports::AllDates()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i + 1].from, presets[i].from);
    EXPECT_EQ(seen[i + 1].to, presets[i].to);
    EXPECT_EQ(seen[i + 1].focus, kOk);
  }
  EXPECT_EQ(services::RangeFrom, "00/00/00");
  // 204 was the last preset pressed, so OK stores its open end and not today's date, which stood
  // there at opening.
  EXPECT_EQ(services::RangeTo, "99/99/99");
  EXPECT_EQ(services::PaidFilter, services::PaidChoice::PaidAndUnpaid);
  EXPECT_TRUE(ReportOpened());
}

TEST_F(ReportDialogs, TypedDatesAreTakenAsTyped) {
  Reports([&](Window d) {
    // Both fields open filled, so each is cleared before the typing.
    seam::ClearText(d, kFrom);
    seam::Type(d, kFrom, "1/5/93");
    seam::ClearText(d, kTo);
    seam::Type(d, kTo, "12/31/93");
    seam::Click(d, 601);
    seam::Click(d, kOk);
  }, [](Window d) { seam::Click(d, kClose); });
  // The range keeps the user's own digits, without leading zeros. It is the report's title that
  // pads them, as 1/5/93 to 01/05/93.
  EXPECT_EQ(services::RangeFrom, "1/5/93");
  EXPECT_EQ(services::RangeTo, "12/31/93");
  EXPECT_EQ(services::PaidFilter, services::PaidChoice::UnpaidOnly);
}

TEST_F(ReportDialogs, CancelCloseOrAnEmptyDateOpenNoReport) {
  const struct {
    const char* what;
    std::function<void(Window)> act;
  } cases[] = {
      {"Cancel after a preset", [](Window d) { seam::Click(d, 204); seam::Click(d, kCancel); }},
      {"the system menu's Close", [](Window d) { seam::SystemClose(d); }},
      {"OK with the from-date cleared", [](Window d) { seam::ClearText(d, kFrom); seam::Click(d, kOk); }},
      {"OK with the to-date cleared", [](Window d) { seam::ClearText(d, kTo); seam::Click(d, kOk); }},
  };
  main = app::CreateMainWindow();  // before the values below: start-up resets them
  for (const auto& c : cases) {
    seam::Enable();
    // A value that is not empty, so that an empty string afterwards must have been put there by
    // the dialog.
    services::RangeFrom = services::RangeTo = "x";
    // Differs from PaidOnly, which the dialog opens with, so the filter tells afterwards whether
    // OK stored the dialog's choice.
    services::PaidFilter = services::PaidChoice::UnpaidOnly;
    Reports([&](Window d) { c.act(d); });
    EXPECT_FALSE(ReportOpened()) << c.what;
    EXPECT_TRUE(seam::UnhandledDialogs().empty()) << c.what;
    EXPECT_TRUE(services::RangeFrom.empty() || services::RangeTo.empty()) << c.what;
    // OK stores the paid choice even when an empty date stops the report, so UnpaidOnly becomes
    // PaidOnly. Cancel and Close leave the filter as it was.
    EXPECT_EQ(services::PaidFilter, std::string(c.what).starts_with("OK") ? services::PaidChoice::PaidOnly
                                                                          : services::PaidChoice::UnpaidOnly)
        << c.what;
  }
}

TEST_F(ReportDialogs, EnterAndEscLeaveTheDateDialogOpen) {
  bool openAfterKeys = false;
  Reports([&](Window d) {
    seam::Key(d, seam::kReturn);
    seam::Key(d, seam::kEscape);
    // Read before the Cancel below, which closes the dialog so that Reports can return.
    openAfterKeys = d.IsShown();
    seam::Click(d, kCancel);
  });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(ReportDialogs, TheReportShowsTheListingInTheListFontWithPrintFocused) {
  std::string text;
  int focus = 0;
  bool openAfterKeys = false;
  Reports([](Window d) {
    seam::Click(d, 204);
    seam::Click(d, 602);
    seam::Click(d, kOk);
  }, [&](Window d) {
    text = d.ItemText(kText, 1 << 20);
    // Has to be read before the focus is moved to the listing for the key presses.
    focus = d.FocusItem();
    // Enter on the Print button would press it; in the listing it does nothing.
    d.SetFocusItem(kText);
    seam::Key(d, seam::kReturn);
    seam::Key(d, seam::kEscape);
    openAfterKeys = d.IsShown();
    seam::Click(d, kClose);
  });
  EXPECT_TRUE(text.starts_with("Invoice Report for 00/00/00 to 99/99/99                    Report Date: " +
                               text::TodayText() + "\r\nBoth paid and unpaid invoices listing\r\n"));
  EXPECT_NE(text.find(" 12/25/93 00000042 Acme Tool Supply          Jo Smith                  $  10.00\r\n"),
            std::string::npos);
  // A short invoice number is padded to the column's eight characters, which keeps the company
  // names in line.
  EXPECT_NE(text.find(" 01/02/94 43       Acme Tool Supply"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Total: $ 10.00\r\n"));
  EXPECT_EQ(focus, kPrint);
  EXPECT_TRUE(services::HaveListFont());
  EXPECT_TRUE(openAfterKeys);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(ReportDialogs, ALongReportIsShownWhole) {
  // All copies are marked 'P', so they are listed under the paid choice the dialog opens with, and
  // no choice is clicked below.
  std::vector<store::InvoiceRecord> many(3000, Invoice(0, "12/25/93", "00000042", 'P'));
  Bytes bytes;
  for (const auto& r : many) {
    const Bytes image = store_test::ImageOf(r);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  Write("invoices.db", bytes);
  std::string text;
  Reports([](Window d) {
    seam::Click(d, 204);
    seam::Click(d, kOk);
  }, [&](Window d) {
    text = d.ItemText(kText, 1 << 22);
    seam::SystemClose(d);
  });
  EXPECT_GT(text.size(), 64000u);
  // The eight other lines are the title, the choice, the rule, the empty line, the column heads,
  // their dashes, the closing rule and the total.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3000 + 8);
  // The charges file still has its single charge, for invoice 0, so the other 2999 invoices add
  // nothing.
  EXPECT_TRUE(text.ends_with("Total: $ 10.00\r\n"));
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// The listing's 80 columns show whole, without scrolling: its lines are
// drawn in a narrower stretch of the list font where they would not fit.
// Run again at scale factors 1.5 and 2 (see CMakeLists.txt).
TEST_F(ReportDialogs, TheListingShowsAllEightyColumnsWithoutScrolling) {
  // Both names are exactly 25 characters, the full width of their columns, so the invoice lines
  // have no blank end that could hide a cut.
  Write("clients.db", Records({Client("A contact name of 25 char", "A company name of 25 char")}));
  bool barShown = true;
  // Starts at a value the check rejects, so the 0 expected below must come from the dialog.
  int scrollRange = -1;
  seam::ListLineRoom room;
  std::vector<seam::CutText> cut;
  std::string text;
  Reports([](Window d) {
    seam::Click(d, 204);
    seam::Click(d, 602);
    seam::Click(d, kOk);
  }, [&](Window d) {
    text = d.ItemText(kText, 1 << 20);
    barShown = seam::HorizontalScrollBarShown(d, kText);
    room = seam::ListLines(d, kText);
    d.SetFocusItem(kText);
    // If the line were wider than the box, bringing the caret to its end would scroll the listing;
    // position 0 afterwards shows that it fits.
    seam::Key(d, seam::kEnd);  // the caret at the end of the first line
    scrollRange = seam::HorizontalScrollPosition(d, kText);
    cut = seam::CutTexts(d);
    seam::Click(d, kClose);
  });
  ASSERT_NE(text.find("Report Date:"), std::string::npos);
  EXPECT_NE(text.find(std::string(80, '-')), std::string::npos);
  EXPECT_FALSE(barShown);
  EXPECT_EQ(scrollRange, 0);
  // Condensed no more than it must be: the lines fill most of the box.
  EXPECT_LE(room.widest, room.room);
  // With 700 px of room, for example, the widest line must take more than 560.
  EXPECT_GT(room.widest, room.room * 8 / 10) << room.widest << " of " << room.room;
  for (const seam::CutText& c : cut) ADD_FAILURE() << "control " << c.id << " needs " << c.needed << " px, has " << c.room;
}

TEST_F(ReportDialogs, WithoutAnInvoiceFileTheTextBoxStaysEmpty) {
  main = app::CreateMainWindow();  // start-up makes missing data files
  std::filesystem::remove(home.path() / "invoices.db");
  // Not empty at the start, so the expected "" proves that the report opened and its box was read.
  std::string text = "x";
  Reports([](Window d) { seam::Click(d, kOk); }, [&](Window d) {
    text = d.ItemText(kText, 1 << 20);
    seam::Click(d, kClose);
  });
  EXPECT_EQ(text, "");
}

}  // namespace
