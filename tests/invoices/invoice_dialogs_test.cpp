// The invoice list and the invoice editor.
#include <ctime>

#include "services/program_state.h"
#include "store/records.h"
#include "text/text_format.h"
#include "tests/support/private_mounts.h"
#include "tests/invoices/invoice_fixture.h"

namespace invoices_test {
namespace {

using store::ChargeRecord;
using store::ClientRecord;
using store::InvoiceRecord;

// The list in the invoice list dialog. The invoice editor's list of charges has the number 100
// too, and its tests write that out.
constexpr int kList = 100;

// Supplies the records that most tests here start from. The list keeps each invoice's index in
// invoices.db as item data, so expected orders are given as record indexes: 0, 2 and 3 are live,
// and 1 is the deleted slot that must not show.
class InvoiceList : public InvoiceDialogs {
 protected:
  // Jo's invoice first, a deleted one, Bo's, and Jo's undated one.
  void FourInvoices() {
    // Bo's company has two lines; the list shows only the first, Bell.
    Write("clients.db", Records({Client("Jo Smith", "Acme Tool Supply"), Client("Bo Bell", "Bell\r\nInc")}));
    // Client number -1 marks a deleted invoice. Its record stays in the file as a free slot, so
    // the indexes of those behind it do not change.
    Write("invoices.db", Records({Invoice(0, "12/25/93", "00000042"), Invoice(-1, "01/01/94", "7"),
                                  Invoice(1, "1/2/00", "9"), Invoice(0, "        ", "10")}));
  }
};

// The line a screen reader says is current stays the invoice worked on:
// after its editor closes, after a sort, after a delete (the line that
// took its place) or a No; the editor and the delete question say which
// invoice they are about.
TEST_F(InvoiceList, TheInvoiceWorkedOnStaysSelectedAndIsNamed) {
  FourInvoices();
  Write("charges.db", Records({Charge(2, 0, "Pipes", 163.5f)}));
  std::vector<int> selected;  // invoice indexes
  std::string editorAbout, totalAbout;
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    editorAbout = seam::Accessible(e, 0).description;
    totalAbout = seam::Accessible(e, 100).description;  // the charge list's: its total
    seam::Click(e, 905);
  });
  seam::AnswerMessageBox(platform::MbResult::No);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  InInvoiceList([&](Window d) {
    auto invoice = [&] { selected.push_back(d.ListData(100, d.ListSelection(100))); };
    seam::SelectItem(d, 100, 1);  // invoice 2
    seam::Click(d, 922);          // Edit, closed at once
    invoice();
    seam::Click(d, 802);  // sort by date
    invoice();
    seam::Click(d, 918);  // Delete, answered No
    invoice();
    seam::Click(d, 801);  // file order again
    seam::SelectItem(d, 100, 0);
    seam::Click(d, 918);  // Delete invoice 0, answered Yes
    invoice();
    seam::Click(d, 905);
  });
  EXPECT_EQ(selected, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(editorAbout, "Invoice #9, 1/2/00, Bell");
  EXPECT_EQ(totalAbout, "Total $163.50");
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.description, "Invoice #9, 1/2/00, Bell, total $163.50");
  EXPECT_EQ(seam::ShownBoxes()[1].request.description, "Invoice #00000042, 12/25/93, Acme Tool Supply, total $0.00");
}

TEST_F(InvoiceList, FourOrdersEachSortedByItsFirstColumnFirstLiveInvoiceSelected) {
  FourInvoices();
  struct Seen {
    std::vector<std::string> lines;
    std::vector<int> data;
    int selected;
  };
  std::vector<Seen> seen;
  auto look = [&](Window d) {
    Seen s{Lines(d, kList), {}, d.ListData(kList, d.ListSelection(kList))};
    for (int i = 0; i < d.ListCount(kList); ++i) s.data.push_back(d.ListData(kList, i));
    seen.push_back(s);
  };
  InInvoiceList([&](Window d) {
    look(d);
    for (int button : {802, 803, 804, 801}) {
      seam::Click(d, button);
      look(d);
      EXPECT_EQ(d.FocusItem(), kList);
    }
    seam::Click(d, 905);
  });
  const std::string acme = "Acme Tool Supply         ", bell = "Bell                     ";
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].lines, (std::vector<std::string>{" 12/25/93  #00000042  " + acme + "  Jo Smith",
                                                     " 001/2/00  #       9  " + bell + "  Bo Bell",
                                                     " " + std::string(8, ' ') + "  #      10  " + acme + "  Jo Smith"}));
  EXPECT_EQ(seen[0].data, (std::vector<int>{0, 2, 3}));
  // By date: the blank date first, then 93 before 00 (1993 before 2000),
  // the lines showing their two-digit years as before.
  EXPECT_EQ(seen[1].data, (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(seen[1].lines[2], " 00-01-02  #       9  " + bell + "  Bo Bell");
  // By number: 9 before 10 before 00000042.
  EXPECT_EQ(seen[2].data, (std::vector<int>{2, 3, 0}));
  // By client company: Acme before Bell, and the blank date before 12/25/93.
  EXPECT_EQ(seen[3].data, (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(seen[4].lines, seen[0].lines);
  for (const Seen& s : seen) EXPECT_EQ(s.selected, 0);
}

TEST_F(InvoiceList, TheOrderIsKeptForTheRunAndNaturalAfterARestart) {
  FourInvoices();
  std::vector<int> checked, first;
  auto look = [&](Window d) {
    // Gathers every checked button, so the two entries expected below also show that just one was
    // checked at each look.
    for (int id = 801; id <= 804; ++id)
      if (d.IsItemChecked(id)) checked.push_back(id);
    first.push_back(d.ListData(kList, 0));
    seam::Click(d, 905);
  };
  InInvoiceList([&](Window d) {
    seam::Click(d, 803);
    seam::Click(d, 905);
  });
  InInvoiceList(look);
  // Destroying the main window and letting the events run stands for the end of the program; the
  // next list is opened from a new start.
  main.Destroy();
  seam::ProcessEvents();
  InInvoiceList(look);
  EXPECT_EQ(checked, (std::vector<int>{803, 801}));
  // By number invoice 2, number 9, comes first; in the natural order it is invoice 0.
  EXPECT_EQ(first, (std::vector<int>{2, 0}));
}

TEST_F(InvoiceList, NewCancelledInThePickerWritesNothing) {
  FourInvoices();
  const Bytes before = Read("invoices.db");
  // 201 is the picker's Cancel.
  seam::OnDialog("MINISELECTCLIENT", [](Window p) { seam::Click(p, 201); });
  int focusBefore = 0, focusAfter = 0;
  InInvoiceList([&](Window d) {
    d.SetFocusItem(923);  // as the click gives it
    focusBefore = d.FocusItem();
    seam::Click(d, 923);
    focusAfter = d.FocusItem();
    seam::Click(d, 905);
  });
  EXPECT_EQ(Read("invoices.db"), before);
  EXPECT_EQ(focusAfter, focusBefore);
  // The client is picked before the editor opens, so after Cancel no EDITINVOICE appears.
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"SELECTINVOICE", "MINISELECTCLIENT"}));
}

TEST_F(InvoiceList, NewTakesTheFreeSlotDropsChargesLeftThereAndWritesTodaysInvoice) {
  FourInvoices();
  // A charge of the free slot 1, left by an interrupted delete, and one of invoice 0.
  Write("charges.db", Records({Charge(1, 0, "orphan", 5.0f), Charge(0, 0, "kept", 2.0f)}));
  seam::OnDialog("MINISELECTCLIENT", [](Window p) {
    seam::SelectItem(p, 100, 1);
    seam::Click(p, 200);
  });
  std::vector<std::string> editorLines;
  std::string number, date, total;
  bool paid = true;
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    editorLines = Lines(e, 100);
    number = e.ItemText(101, 20);
    date = e.ItemText(102, 20);
    total = e.ItemText(300, 20);
    paid = e.IsItemChecked(701);
    seam::Click(e, 905);
  });
  int count = 0;
  InInvoiceList([&](Window d) {
    seam::Click(d, 923);
    count = d.ListCount(kList);
    EXPECT_EQ(d.FocusItem(), 905);
    seam::Click(d, 905);
  });
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string today =
      text::Format("%02i/%02i/%02i", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
  EXPECT_TRUE(editorLines.empty());
  EXPECT_EQ(number, "00000043");  // after the live 00000042, 9 and 10
  EXPECT_EQ(date, today);
  EXPECT_EQ(total, "$0.00");
  EXPECT_FALSE(paid);
  EXPECT_EQ(count, 4);
  const InvoiceRecord made = At<InvoiceRecord>("invoices.db", 1);
  EXPECT_EQ(made.ClientNumber, 1);
  EXPECT_EQ(store::TextOf(made.Date), today);
  EXPECT_EQ(store::TextOf(made.Number), "00000043");
  EXPECT_EQ(made.Paid, 'A');
  EXPECT_EQ(At<ChargeRecord>("charges.db", 0).InvoiceIndex, -1);
  EXPECT_EQ(At<ChargeRecord>("charges.db", 1).InvoiceIndex, 0);
}

TEST_F(InvoiceList, DeleteAsksWithNoAsTheDefaultAndTakesTheCharges) {
  FourInvoices();
  Write("charges.db", Records({Charge(0, 0, "a", 1.0f), Charge(2, 0, "b", 1.0f)}));
  // The answers are used in the order given: the first click on Delete gets No, the second gets
  // Yes.
  seam::AnswerMessageBox(platform::MbResult::No);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  std::vector<int> after;
  InInvoiceList([&](Window d) {
    seam::Click(d, 918);
    seam::Click(d, 918);  // the first line is selected again after the refill
    for (int i = 0; i < d.ListCount(kList); ++i) after.push_back(d.ListData(kList, i));
    seam::Click(d, 905);
  });
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Ready to delete invoice...\n\nAre you sure?");
  // Button 2 is No, so a hasty Return deletes nothing.
  EXPECT_EQ(seam::ShownBoxes()[0].request.defaultButton, 2);
  EXPECT_EQ(after, (std::vector<int>{2, 3}));
  // Deleting marks the invoice and its charges with -1 and moves no record. That is why the charge
  // of invoice 2 can keep its index.
  EXPECT_EQ(At<InvoiceRecord>("invoices.db", 0).ClientNumber, -1);
  EXPECT_EQ(At<ChargeRecord>("charges.db", 0).InvoiceIndex, -1);
  EXPECT_EQ(At<ChargeRecord>("charges.db", 1).InvoiceIndex, 2);
}

TEST_F(InvoiceList, EnterAndEscAreIgnoredAndEditWithAnEmptyListDoesNothing) {
  bool open = false;
  InInvoiceList([&](Window d) {
    seam::Key(d, seam::kReturn);
    seam::Key(d, seam::kEscape);
    // No invoices were written for this test, so the list has no line to edit; the opened dialogs
    // below show that no editor came up.
    seam::Click(d, 922);
    open = d.IsShown();
    seam::Click(d, 905);
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(seam::OpenedDialogs(), std::vector<std::string>{"SELECTINVOICE"});
}

// Derives from InvoiceList for its four invoices; the tests open the editor on the first of them
// and compare the files afterwards.
class InvoiceEditor : public InvoiceList {
 protected:
  // Edits invoice 0 from the list; `act` is the user in the editor.
  void EditFirst(seam::DialogAction act) {
    // The handler is set first, because the click on 922 runs the editor before it returns. The
    // list opens with invoice 0 selected, so no line has to be picked.
    seam::OnDialog("EDITINVOICE", std::move(act));
    InInvoiceList([](Window d) {
      seam::Click(d, 922);
      seam::Click(d, 905);
    });
  }
  std::vector<std::pair<std::string, int>> Positions() {
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t i = 0; i < Count("charges.db", ChargeRecord::kSize); ++i) {
      ChargeRecord c = At<ChargeRecord>("charges.db", i);
      // Skips other invoices' charges and deleted ones, whose index is -1. The result is in file
      // order, so it shows the stored Position apart from the order on the screen.
      if (c.InvoiceIndex == 0) out.push_back({std::string(store::TextOf(c.Description)), c.Position});
    }
    return out;
  }
};

// The editor's one button is Close, and the invoice is written however it
// closes: the title bar's close takes the typed fields as Close does.
TEST_F(InvoiceEditor, CloseAndTheSystemCloseBothTakeTheEdits) {
  FourInvoices();
  EditFirst([](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "123456789");  // the field holds eight
    seam::ClearText(e, 102);
    seam::Type(e, 102, "1/2/93");
    seam::Type(e, 103, "private");
    seam::Type(e, 104, "two\nlines");
    seam::Click(e, 905);
  });
  InvoiceRecord closed = At<InvoiceRecord>("invoices.db", 0);
  EXPECT_EQ(store::TextOf(closed.Number), "12345678");
  EXPECT_EQ(store::TextOf(closed.Date), "1/2/93  ");
  EXPECT_EQ(store::TextOf(closed.PrivateNotes), "private");
  EXPECT_EQ(store::TextOf(closed.PrintedNotes), "two\r\nlines");

  EditFirst([](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "99");
    seam::Type(e, 103, " too");
    seam::Click(e, 701);
    seam::SystemClose(e);
  });
  InvoiceRecord kept = At<InvoiceRecord>("invoices.db", 0);
  EXPECT_EQ(store::TextOf(kept.Number), "99");
  EXPECT_EQ(store::TextOf(kept.PrivateNotes), "private too");
  EXPECT_EQ(kept.Paid, 'P');
  EXPECT_TRUE(seam::ShownBoxes().empty());  // nothing asked
}

// A number changed to that of another live invoice asks before it is kept,
// from Close and from the title bar alike; No goes back to the number box.
TEST_F(InvoiceEditor, ANumberThatAnotherInvoiceHasAsksBeforeItIsSaved) {
  FourInvoices();
  seam::AnswerMessageBox(platform::MbResult::No);
  bool openAfterNo = false;
  int focusAfterNo = 0;
  std::string typedOver;
  EditFirst([&](Window e) {
    for (int tab = 0; tab < 6; ++tab) seam::Key(e, seam::kTab);
    ASSERT_EQ(e.FocusItem(), 101);
    seam::Keyboard('9');  // the focus selected the number: typing replaces it
    typedOver = e.ItemText(101, 20);
    seam::Click(e, 905);
    openAfterNo = e.IsShown();
    focusAfterNo = e.FocusItem();
    seam::Keyboard('7');  // the box's text is selected again; 7 is a deleted invoice's
    seam::Click(e, 905);
  });
  EXPECT_EQ(typedOver, "9");
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(focusAfterNo, 101);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  const platform::MessageBoxRequest& asked = seam::ShownBoxes()[0].request;
  EXPECT_EQ(asked.text, "Invoice 9 already exists. Save this one with the same number?");
  EXPECT_EQ(asked.caption, "Quorvane");
  EXPECT_EQ(asked.icon, platform::MbIcon::Question);
  EXPECT_EQ(asked.buttons, platform::MbButtons::YesNo);
  EXPECT_EQ(asked.defaultButton, 2);
  EXPECT_EQ(seam::ShownBoxes()[0].ownerTemplate, "EDITINVOICE");
  EXPECT_EQ(store::TextOf(At<InvoiceRecord>("invoices.db", 0).Number), "7");

  // The title bar's close asks too, blanks at the end not counting; Yes saves.
  seam::AnswerMessageBox(platform::MbResult::Yes);
  EditFirst([](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "10  ");
    seam::SystemClose(e);
  });
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Invoice 10 already exists. Save this one with the same number?");
  EXPECT_EQ(store::TextOf(At<InvoiceRecord>("invoices.db", 0).Number), "10  ");

  // A number kept as it opened is not asked about again, nor is one that
  // only leading zeros tell apart.
  EditFirst([](Window e) { seam::Click(e, 905); });
  EditFirst([](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "009");
    seam::Click(e, 905);
  });
  EXPECT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(store::TextOf(At<InvoiceRecord>("invoices.db", 0).Number), "009");
}

TEST_F(InvoiceEditor, ChargesAddedMovedAndDeletedKeepTheirPositionsOnDisk) {
  FourInvoices();
  Write("charges.db", Records({Charge(2, 0, "other invoice", 9.0f)}));
  auto add = [](Window e, const char* description, const char* amount) {
    seam::OnDialog("EDITCHARGE", [=](Window c) {
      seam::Type(c, 100, description);
      seam::ClearText(c, 101);
      seam::Type(c, 101, amount);
      seam::Click(c, 924);
    });
    seam::Click(e, 907);
  };
  std::vector<std::vector<std::string>> lists;
  std::vector<int> selected;  // after each command: the line it leaves selected
  std::string total;
  seam::AnswerMessageBox(platform::MbResult::Yes);
  EditFirst([&](Window e) {
    add(e, "first", "1.5");
    add(e, "second", "2");
    selected.push_back(e.ListSelection(100));  // the new line
    add(e, "third", "3");
    lists.push_back(Lines(e, 100));
    seam::SelectItem(e, 100, 2);
    seam::Click(e, 910);  // third up: it stays selected
    selected.push_back(e.ListSelection(100));
    seam::Click(e, 910);  // up again, to the first line
    seam::Click(e, 910);  // the first line up: nothing
    selected.push_back(e.ListSelection(100));
    lists.push_back(Lines(e, 100));
    seam::SelectItem(e, 100, 2);
    seam::Click(e, 911);  // the last down: nothing
    selected.push_back(e.ListSelection(100));
    seam::SelectItem(e, 100, 0);
    seam::Click(e, 911);  // third down
    selected.push_back(e.ListSelection(100));
    lists.push_back(Lines(e, 100));
    EXPECT_EQ(e.FocusItem(), 905);
    seam::Click(e, 908);  // delete the selected middle line
    selected.push_back(e.ListSelection(100));  // the line that took its place
    lists.push_back(Lines(e, 100));
    total = e.ItemText(300, 20);
    seam::Click(e, 905);
  });
  auto line = [](const char* d, const char* amount) {
    std::string s = std::string(" ") + d;
    s.resize(38, ' ');
    return s + " $" + amount;
  };
  EXPECT_EQ(lists[0], (std::vector<std::string>{line("first", "   1.50"), line("second", "   2.00"),
                                                line("third", "   3.00")}));
  EXPECT_EQ(lists[1], (std::vector<std::string>{line("third", "   3.00"), line("first", "   1.50"),
                                                line("second", "   2.00")}));
  EXPECT_EQ(lists[2], (std::vector<std::string>{line("first", "   1.50"), line("third", "   3.00"),
                                                line("second", "   2.00")}));
  EXPECT_EQ(lists[3], (std::vector<std::string>{line("first", "   1.50"), line("second", "   2.00")}));
  EXPECT_EQ(selected, (std::vector<int>{1, 1, 0, 2, 1, 1}));
  EXPECT_EQ(total, "$3.50");
  EXPECT_EQ(Positions(), (std::vector<std::pair<std::string, int>>{{"first", 0}, {"second", 1}}));
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Ready to delete charge...\n\nAre you sure?");
  EXPECT_EQ(At<ChargeRecord>("charges.db", 0).Position, 0);  // the other invoice's line untouched
}

// After editing one line of a long invoice, the list shows the rows it
// showed and the edited line stays selected: the user stays where the work was.
TEST_F(InvoiceEditor, EditingALineKeepsItSelectedAndTheListWhereItWas) {
  FourInvoices();
  std::vector<ChargeRecord> many;
  for (int i = 0; i < 31; ++i)
    many.push_back(Charge(0, static_cast<std::int16_t>(i), ("line " + std::to_string(i)).c_str(), 1.0f));
  Bytes bytes;
  for (const ChargeRecord& c : many) {
    const Bytes image = store_test::ImageOf(c);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  Write("charges.db", bytes);
  int topBefore = -1, topAfter = -1, selectedAfter = -1;
  std::string edited;
  EditFirst([&](Window e) {
    seam::SelectItem(e, 100, 0);
    for (int i = 0; i < 25; ++i) seam::Key(e, seam::kDown);  // line 25, the list scrolled
    topBefore = e.ListTopIndex(100);
    seam::OnDialog("EDITCHARGE", [](Window c) {
      seam::ClearText(c, 101);
      seam::Type(c, 101, "2.50");
      seam::Click(c, 924);
    });
    seam::Click(e, 909);
    topAfter = e.ListTopIndex(100);
    selectedAfter = e.ListSelection(100);
    edited = e.ListText(100, selectedAfter);
    seam::Click(e, 905);
  });
  EXPECT_GT(topBefore, 0);
  EXPECT_EQ(topAfter, topBefore);
  EXPECT_EQ(selectedAfter, 25);
  EXPECT_NE(edited.find("line 25"), std::string::npos);
  EXPECT_NE(edited.find("$   2.50"), std::string::npos);
}

// A command that moves the focus to Close has its result said with it:
// the Close button tells it until the focus leaves.
TEST_F(InvoiceEditor, CommandsThatMoveTheFocusToCloseSayWhatTheyDid) {
  FourInvoices();
  Write("charges.db", Records({Charge(0, 0, "Consulting", 10.0f), Charge(0, 1, "Pipes", 5.0f)}));
  std::vector<std::string> told;
  std::string own, afterLeaving;
  EditFirst([&](Window e) {
    own = seam::Accessible(e, 905).description;
    auto closeSays = [&] {
      EXPECT_EQ(e.FocusItem(), 905);
      told.push_back(seam::Accessible(e, 905).description);
    };
    seam::Click(e, 701);  // Paid
    closeSays();
    seam::Click(e, 701);
    closeSays();
    seam::SelectItem(e, 100, 1);
    seam::Click(e, 910);  // Up
    closeSays();
    seam::Click(e, 910);  // Up again, on the first line
    closeSays();
    seam::AnswerMessageBox(platform::MbResult::Yes);
    seam::Click(e, 908);  // Delete
    closeSays();
    seam::Activate(e);  // back from the question, as the window manager does
    e.SetFocusItem(100);
    afterLeaving = seam::Accessible(e, 905).description;
    seam::Click(e, 905);
  });
  EXPECT_EQ(told, (std::vector<std::string>{"Marked paid", "Marked not paid", "Pipes moved to line 1 of 2",
                                           "Already the first line", "Charge deleted, Total $10.00"}));
  EXPECT_EQ(afterLeaving, own);  // its own again once the focus left it
}

TEST_F(InvoiceEditor, PrintShowsThePreviewOfTheInvoiceWithWhatTheEditorHolds) {
  FourInvoices();
  std::vector<std::string> previewed;
  // The preview takes its invoice from services::CurrentInvoice, so that is read while the preview
  // is open, to see what each Print put there.
  auto preview = [&](Window p) {
    previewed.push_back(std::string(store::TextOf(services::CurrentInvoice.Number)) + " " +
                        std::string(store::TextOf(services::CurrentInvoice.PrivateNotes)));
    seam::Click(p, 912);
  };
  // Set twice, once for the list's Print and once for the editor's.
  seam::OnDialog("PRINTPREV", preview);
  seam::OnDialog("PRINTPREV", preview);
  seam::OnDialog("EDITINVOICE", [](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "77");
    seam::Type(e, 103, "private");  // Print does not take the private notes
    seam::Click(e, 906);
    EXPECT_EQ(e.FocusItem(), 905);
    seam::SystemClose(e);
  });
  InInvoiceList([](Window d) {
    seam::SelectItem(d, kList, 2);
    seam::Click(d, 906);  // the list's Print: the selected invoice as stored
    seam::SelectItem(d, kList, 0);
    seam::Click(d, 922);
    seam::Click(d, 905);
  });
  // Nothing follows the space either time: invoice 10 has no private notes, and those typed in the
  // editor were not handed over.
  EXPECT_EQ(previewed, (std::vector<std::string>{"10 ", "77 "}));
  EXPECT_EQ(store::TextOf(At<InvoiceRecord>("invoices.db", 0).Number), "77");  // what Print took is kept
}

TEST_F(InvoiceList, NewInAFullInvoiceFileSaysSoAndOpensNothing) {
  FourInvoices();
  // A zeroed record has client number 0, not the -1 of a free slot, so a file with the greatest
  // number of them has no room to reuse or to grow.
  store_test::MakeZeroFile(home.path() / "invoices.db", InvoiceRecord::kSize, store::kMaxRecords);
  InInvoiceList([](Window d) { seam::Click(d, 923); seam::Click(d, 905); });
  // The room is checked before the client picker opens, so the user does not choose a client in
  // vain.
  EXPECT_EQ(seam::OpenedDialogs(), std::vector<std::string>{"SELECTINVOICE"});
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_NE(seam::ShownBoxes()[0].request.text.find("full"), std::string::npos);
}

TEST_F(InvoiceEditor, ANewChargeInAFullChargeFileSaysSoAndOpensNothing) {
  FourInvoices();
  // The zeroed charges have invoice index 0, not -1, so here too there is no free slot.
  store_test::MakeZeroFile(home.path() / "charges.db", ChargeRecord::kSize, store::kMaxRecords);
  EditFirst([](Window e) {
    seam::Click(e, 907);
    seam::Click(e, 905);
  });
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"SELECTINVOICE", "EDITINVOICE"}));
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_NE(seam::ShownBoxes()[0].request.text.find("full"), std::string::npos);
}

TEST_F(InvoiceEditor, AWriteThatFailsIsToldOnceAndChangesNothing) {
  // Making single files read-only needs mounts that not every system allows; the test is then
  // skipped and the reason given.
  if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty()) GTEST_SKIP() << why;
  FourInvoices();
  Write("charges.db", Records({Charge(0, 0, "first", 1.0f), Charge(0, 1, "second", 2.0f)}));
  // Both files are kept as bytes, so that even one changed field would be noticed at the end.
  const Bytes charges = Read("charges.db"), invoices = Read("invoices.db");
  testsupport::PrivateMounts mounts;
  // MakeReadOnly returns the reason for a failure, and an empty text when it worked.
  ASSERT_EQ(mounts.MakeReadOnly(home.path() / "charges.db"), "");
  ASSERT_EQ(mounts.MakeReadOnly(home.path() / "invoices.db"), "");
  seam::AnswerMessageBox(platform::MbResult::Ok);   // the failed swap told
  seam::AnswerMessageBox(platform::MbResult::Yes);  // delete the charge
  EditFirst([](Window e) {
    seam::SelectItem(e, 100, 1);
    seam::Click(e, 910);  // up: the swap fails
    seam::Click(e, 908);  // delete: fails
    seam::Click(e, 905);  // the invoice itself cannot be written back
  });
  mounts.UnmountAll();
  std::vector<std::string> told;
  // Counts only boxes with the Stop icon and a single Ok, which leaves out the question before the
  // delete. The text is cut at its first line break.
  for (const seam::ShownBox& box : seam::ShownBoxes())
    if (box.request.icon == platform::MbIcon::Stop && box.request.buttons == platform::MbButtons::Ok)
      told.push_back(box.request.text.substr(0, box.request.text.find('\n')));
  EXPECT_EQ(told.size(), 3u) << ::testing::PrintToString(told);  // the swap, the delete, the invoice: each once
  for (const std::string& text : told) EXPECT_NE(text.find("could not be updated"), std::string::npos) << text;
  EXPECT_EQ(Read("charges.db"), charges);
  EXPECT_EQ(Read("invoices.db"), invoices);
}

TEST_F(InvoiceEditor, TheTotalIsAddedInSinglePrecisionInListOrder) {
  FourInvoices();
  // In single precision 16777216 + 1 stays 16777216; in double it would not.
  Write("charges.db", Records({Charge(0, 0, "big", 16777216.0f), Charge(0, 1, "one", 1.0f), Charge(0, 2, "one", 1.0f),
                               Charge(0, 4, "after a gap", 100.0f)}));
  std::string total;
  int lines = 0;
  EditFirst([&](Window e) {
    // Position 3 is missing, so the list ends after three lines, and the 100 at position 4 is
    // neither shown nor added.
    total = e.ItemText(300, 30);
    lines = e.ListCount(100);
    seam::Click(e, 905);
  });
  // 16777216 is 2 to the 24th, where a float can no longer hold the next odd number: each 1 is
  // rounded away in turn. Adding the two ones first would give 16777218, so the order counts as
  // well as the type.
  EXPECT_EQ(total, "$16777216.00");
  EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace invoices_test
