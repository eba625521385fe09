// "New invoice like this..." in the invoice list's context menu, through
// the real widgets: the editor opens on the copy, and the files end as
// billing the invoice again by hand with New and the charge editor leaves
// them.
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "services/program_state.h"
#include "text/today.h"
#include "tests/invoices/invoice_fixture.h"

namespace invoices_test {
namespace {

using seam::MenuRequest;
using store::ChargeRecord;
using store::InvoiceRecord;

constexpr int kList = 100;
constexpr char kItem[] = "New invoice like this\xe2\x80\xa6";  // as a screen reader has it

class BillAgainInTheList : public InvoiceDialogs {
 protected:
  // Bo's invoice 00000041 with two lines stored out of order and printed
  // notes; a deleted invoice whose slot still has a line; Jo's invoice 7.
  void Books() {
    Write("clients.db", Records({Client("Jo Smith", "Acme Tool Supply"), Client("Bo Bell", "Bell Inc")}));
    InvoiceRecord bo = Invoice(1, "12/20/26", "00000041", 'P');
    store::SetText(bo.PrivateNotes, "call first");
    store::SetText(bo.PrintedNotes, "Thanks\r\nagain");
    Write("invoices.db", Records({Invoice(0, "11/02/26", "7"), Invoice(-1, "01/01/26", "9"), bo}));
    Write("charges.db", Records({Charge(2, 1, "Travel", 45.0f), Charge(1, 0, "left over", 5.0f),
                                 Charge(2, 0, "Consulting, 3 hours", 127.5f), Charge(0, 0, "Other", 1.0f)}));
    Write("scharges.db", {});
  }
  std::vector<store_test::Bytes> Files() {
    return {Read("clients.db"), Read("invoices.db"), Read("charges.db"), Read("scharges.db")};
  }
  // The row of the list that shows invoice `index`.
  static int RowOf(Window d, int index) {
    for (int row = 0; row < d.ListCount(kList); ++row)
      if (d.ListData(kList, row) == index) return row;
    return -1;
  }
};

TEST_F(BillAgainInTheList, OpensTheEditorOnTheCopyAndGivesTheBytesOfMakingItByHand) {
  Books();
  struct Seen {
    std::vector<std::string> lines;
    std::string number, date, privateNotes, printedNotes, total;
    bool paid = true;
  } seen;
  std::vector<seam::MenuItemHeard> items;
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    seen = {Lines(e, 100), e.ItemText(101, 20), e.ItemText(102, 20), e.ItemText(103, 100), e.ItemText(104, 400),
            e.ItemText(300, 20), e.IsItemChecked(701)};
    seam::Click(e, 905);
  });
  int rows = 0;
  InInvoiceList([&](Window d) {
    seam::OnContextMenu([&] {
      items = seam::OpenMenuItems();
      seam::PickMenuItem(kItem);
    });
    seam::AskContextMenu(d, kList, MenuRequest::RightClick, RowOf(d, 2));
    rows = d.ListCount(kList);
    EXPECT_EQ(d.FocusItem(), 905);
    seam::Click(d, 905);
  });
  // Bill again first, then mailing and saving the invoice as a PDF.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].role, "menu item");
  EXPECT_EQ(items[0].name, kItem);
  EXPECT_EQ(items[1].name, "Mail as PDF\xE2\x80\xA6");
  EXPECT_EQ(items[2].name, "Save as PDF\xE2\x80\xA6");
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"SELECTINVOICE", "EDITINVOICE"}));
  auto line = [](const char* d, const char* amount) {
    std::string s = std::string(" ") + d;
    s.resize(38, ' ');
    return s + " $" + amount;
  };
  EXPECT_EQ(seen.lines, (std::vector<std::string>{line("Consulting, 3 hours", " 127.50"), line("Travel", "  45.00")}));
  EXPECT_EQ(seen.number, "00000042");
  EXPECT_EQ(seen.date, text::TodayText());
  EXPECT_EQ(seen.privateNotes, "");
  EXPECT_EQ(seen.printedNotes, "Thanks\r\nagain");
  EXPECT_EQ(seen.total, "$172.50");
  EXPECT_FALSE(seen.paid);
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(seam::ShownBoxes().empty());
  const std::vector<store_test::Bytes> copied = Files();

  // The same invoice made by hand: New, Bo picked, the lines typed into the
  // charge editor, the printed notes into the editor, then Close.
  Books();
  seam::Enable();
  seam::OnDialog("MINISELECTCLIENT", [](Window p) {
    for (int row = 0; row < p.ListCount(100); ++row)
      if (p.ListData(100, row) == 1) seam::SelectItem(p, 100, row);
    seam::Click(p, 200);
  });
  auto add = [](Window e, const char* description, const char* amount) {
    seam::OnDialog("EDITCHARGE", [=](Window c) {
      seam::Type(c, 100, description);
      seam::ClearText(c, 101);
      seam::Type(c, 101, amount);
      seam::Click(c, 924);
    });
    seam::Click(e, 907);
  };
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    add(e, "Consulting, 3 hours", "127.50");
    add(e, "Travel", "45.00");
    seam::Type(e, 104, "Thanks\nagain");
    seam::Click(e, 905);
  });
  InInvoiceList([](Window d) {
    seam::Click(d, 923);
    seam::Click(d, 905);
  });
  const std::vector<store_test::Bytes> byHand = Files();
  const char* names[] = {"clients", "invoices", "charges", "standard charges"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copied[i], byHand[i]) << names[i];
  EXPECT_EQ(Count("invoices.db", InvoiceRecord::kSize), 3u);
  EXPECT_EQ(At<InvoiceRecord>("invoices.db", 1).ClientNumber, 1);
  EXPECT_EQ(At<ChargeRecord>("charges.db", 1).InvoiceIndex, 1);  // the leftover's slot, taken by the first line
}

// The menu comes with each of the three ways of asking for it, on the row
// the list has; with nothing to copy, it makes nothing.
TEST_F(BillAgainInTheList, TheMenuKeyAndShiftF10AskForItTooOnTheSelectedInvoice) {
  Books();
  std::vector<std::string> numbers;
  const auto edited = [&](Window e) {
    numbers.push_back(e.ItemText(101, 20));
    seam::SystemClose(e);
  };
  seam::OnDialog("EDITINVOICE", edited);
  seam::OnDialog("EDITINVOICE", edited);
  InInvoiceList([&](Window d) {
    for (const MenuRequest how : {MenuRequest::MenuKey, MenuRequest::ShiftF10}) {
      seam::SelectItem(d, kList, RowOf(d, 0));
      d.SetFocusItem(kList);
      seam::OnContextMenu([] { seam::PickMenuItem(kItem); });
      seam::AskContextMenu(d, kList, how);
    }
    seam::Click(d, 905);
  });
  EXPECT_EQ(numbers, (std::vector<std::string>{"00000042", "00000043"}));
  EXPECT_EQ(seam::MenusOpened(), 2);
  for (const std::size_t made : {1u, 3u}) {
    const InvoiceRecord copy = At<InvoiceRecord>("invoices.db", made);
    EXPECT_EQ(copy.ClientNumber, 0) << made;  // Jo's invoice 7, twice
  }

  // An empty list: the menu opens, and its item makes nothing.
  Write("invoices.db", {});
  const std::vector<store_test::Bytes> before = Files();
  InInvoiceList([&](Window d) {
    seam::OnContextMenu([] { seam::PickMenuItem(kItem); });
    d.SetFocusItem(kList);
    seam::AskContextMenu(d, kList, MenuRequest::MenuKey);
    seam::Click(d, 905);
  });
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(seam::OpenedDialogs().back(), "SELECTINVOICE");
}

// No room for the lines: said, and nothing made.
TEST_F(BillAgainInTheList, ACopyWithoutRoomForItsLinesIsToldAndMakesNothing) {
  Books();
  store_test::Bytes charges = Read("charges.db");
  charges.resize(ChargeRecord::kSize * static_cast<std::size_t>(store::kMaxRecords), 0);
  Write("charges.db", charges);
  const std::vector<store_test::Bytes> before = Files();
  InInvoiceList([&](Window d) {
    seam::OnContextMenu([] { seam::PickMenuItem(kItem); });
    seam::AskContextMenu(d, kList, MenuRequest::RightClick, RowOf(d, 2));
    seam::Click(d, 905);
  });
  EXPECT_EQ(Files(), before);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "The file " + home.File("charges.db") +
                                                    " has room for 1 more charge, and this invoice has 2 lines."
                                                    "\n\nNo new invoice was made.");
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(seam::OpenedDialogs(), std::vector<std::string>{"SELECTINVOICE"});
}

}  // namespace
}  // namespace invoices_test
