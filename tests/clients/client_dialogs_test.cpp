// The client list, editor and picker, used as a user would, from the main
// window's Clients command, on small data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "clients/client_list.h"
#include "clients/mini_select_client.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/test_seam.h"
#include "services/program_state.h"
#include "tests/store/store_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;
using store::ClientRecord;
using store_test::Bytes;
using store_test::ImageOf;
using store_test::Join;

// In the client list and the picker these ids are the list box and, in the client list, the pane
// beside it. EDITCLIENT uses 100 and 101 too, for its Name and Company edits, so the editor
// actions below write plain numbers instead of these constants.
constexpr int kList = 100;
constexpr int kInfo = 101;

// The city, state, zip, street and phones are the same for every client built here, so a test
// tells records apart by name, company and second address line. Passing "~" for both name and
// company gives the record the tests use as a deleted client.
ClientRecord Client(const char* name, const char* company, const char* address2 = "") {
  ClientRecord c;
  store::SetText(c.Name, name);
  store::SetText(c.Company, company);
  store::SetText(c.Address1, "1 Main St");
  store::SetText(c.Address2, address2);
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62701");
  store::SetText(c.Phone1, "555-0101");
  store::SetText(c.Phone2, "555-0102");
  store::SetText(c.Fax, "555-0103");
  return c;
}

class ClientDialogs : public testsupport::ProgramTest {
 protected:
  // Reads the file again at each call, so it sees what is on disk now and not a snapshot.
  // Positions count from 0 while the editor's title counts from 1: position 2 is "Client Number
  // 3".
  Bytes ClientAt(std::size_t position) {
    return store_test::RecordAt(Read("clients.db"), ClientRecord::kSize, position);
  }
  // Starts the program and presses Clients; `act` is the user in the list.
  void InClientList(seam::DialogAction act) { Press(app::kClientsCommand, "SELECTCLIENT", std::move(act)); }
  // Three clients, the middle one deleted.
  void ThreeWithMiddleDeleted() {
    Write("clients.db", Join({ImageOf(Client("Ann Archer", "Acme")), ImageOf(Client("~", "~")),
                              ImageOf(Client("Cy Cole", "Cole & Sons"))}));
  }
};

TEST_F(ClientDialogs, ListShowsLiveClientsInFileOrderWithFixedNameColumn) {
  // The records cover the edges of the line format: a name of exactly 19 characters, one of 24
  // that must be cut, a deleted client, a company alone that starts with '~', empty texts and a
  // missing company.
  Write("clients.db", Join({ImageOf(Client("Short", "Co")), ImageOf(Client("Nineteen characters", "Exact")),
                            ImageOf(Client("A name of twenty-five ch", "Long")), ImageOf(Client("~gone", "~")),
                            ImageOf(Client("Half", "~marked")), ImageOf(Client("", "")),
                            ImageOf(Client("No company", ""))}));
  // Each line is kept with its item data, which is the client's position in the file; the commands
  // can find the record from it even when deleted clients make line and position differ.
  std::vector<std::pair<std::string, int>> lines;
  // The action runs while the list is open and has to close it itself, here with 905. What it
  // gathers goes into locals of the test, compared once the list has closed.
  InClientList([&](Window d) {
    for (int i = 0; i < d.ListCount(kList); ++i) lines.push_back({d.ListText(kList, i), d.ListData(kList, i)});
    // The first line is selected, so that what a screen reader says is
    // current is what the commands act on, and the pane shows its client.
    EXPECT_EQ(d.ListSelection(kList), 0);
    // Nine characters are "Short", a line break, "Co" and the break after it: 5 + 1 + 2 + 1.
    EXPECT_EQ(d.ItemText(kInfo, 300).substr(0, 9), "Short\nCo\n");
    seam::Click(d, 905);
  });
  // A line is a space, the name cut or padded to 19 characters, a space, then the company, so
  // companies start at column 21. Number 3 is absent because that client is deleted; "Half" stays,
  // since a '~' in the company alone does not hide a client.
  std::vector<std::pair<std::string, int>> expected{
      {" Short               Co", 0},
      {" Nineteen characters Exact", 1},
      {" A name of twenty-fi Long", 2},
      {" Half                ~marked", 4},
      {"                     ", 5},
      {" No company          ", 6},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(ClientDialogs, InfoPaneAndClipboardInBothLayouts) {
  // Ann has no second address line and Bo has one; that is the whole difference between the two
  // layouts.
  Write("clients.db", Join({ImageOf(Client("Ann Archer", "Acme")), ImageOf(Client("Bo Bell", "Bell Inc", "Suite 4"))}));
  std::string paneOne, paneTwo, clipOne, clipTwo;
  InClientList([&](Window d) {
    seam::SelectItem(d, kList, 0);
    paneOne = d.ItemText(kInfo, 300);
    seam::Click(d, 915);
    // The clipboard is read before the second copy replaces its text.
    clipOne = platform::ClipboardText();
    EXPECT_EQ(seam::Accessible(d, 905).description, "Address copied");  // said as the focus reaches Close
    seam::SelectItem(d, kList, 1);
    paneTwo = d.ItemText(kInfo, 300);
    seam::Click(d, 915);
    clipTwo = platform::ClipboardText();
    EXPECT_EQ(d.FocusItem(), 905);
    seam::Click(d, 905);
  });
  // Both panes are eight lines long: Bo's extra address line takes the room of the fax number,
  // which his pane leaves out although his record has one.
  EXPECT_EQ(paneOne,
            "Ann Archer\nAcme\n1 Main St\nSpringfield, IL 62701\n\nPh1: 555-0101\nPh2: 555-0102\nFax: 555-0103");
  EXPECT_EQ(paneTwo, "Bo Bell\nBell Inc\n1 Main St\nSuite 4\nSpringfield, IL 62701\n\nPh1: 555-0101\nPh2: 555-0102");
  // The copied address uses CR LF between lines, has no break at the end and leaves out the
  // phones, unlike the pane, which uses a bare line feed.
  EXPECT_EQ(clipOne, "Ann Archer\r\nAcme\r\n1 Main St\r\nSpringfield, IL 62701");
  EXPECT_EQ(clipTwo, "Bo Bell\r\nBell Inc\r\n1 Main St\r\nSuite 4\r\nSpringfield, IL 62701");
}

// Only an empty list has no selection: every command that needs a client
// then says so in the pane and touches nothing.
TEST_F(ClientDialogs, CommandsWithoutASelectionSayNoSelection) {
  // One deleted record makes a file that is not empty but fills no line of the list.
  Write("clients.db", Join({ImageOf(Client("~", "~"))}));
  const Bytes before = Read("clients.db");
  std::vector<std::string> panes;
  InClientList([&](Window d) {
    // These are the dialer, the envelope, copy, edit and delete. New (920) is not among them
    // because it needs no selected client.
    for (int id : {913, 914, 915, 919, 921}) {
      // Overwriting the pane before each click makes every command write the message itself;
      // otherwise the text left by the first command would satisfy the check for the other four.
      d.SetItemText(kInfo, "something");
      seam::Click(d, id);
      panes.push_back(d.ItemText(kInfo, 300));
    }
    seam::Click(d, 905);
  });
  // The parentheses pick the constructor that repeats one string five times, once for each id in
  // the loop.
  EXPECT_EQ(panes, std::vector<std::string>(5, "<no selection>"));
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_EQ(Read("clients.db"), before);
}

TEST_F(ClientDialogs, NewTakesTheFreeSlotAndShowsItsNumber) {
  ThreeWithMiddleDeleted();
  std::string number;
  // The action for the editor is registered before the list opens, because the click on New opens
  // the editor and the action has to be waiting by then.
  seam::OnDialog("EDITCLIENT", [&](Window e) {
    number = e.ItemText(110, 100);
    EXPECT_EQ(e.ItemText(100, 100), "");
    seam::Type(e, 100, "Dee Dunn");
    // The typed line feed reaches the file as CR LF, as the check on Notes below shows.
    seam::Type(e, 111, "line one\nline two");
    seam::Click(e, 924);
  });
  std::vector<std::string> lines;
  InClientList([&](Window d) {
    seam::Click(d, 920);
    // The click on New comes back after the editor has closed, so the lines read here already
    // include the saved client.
    for (int i = 0; i < d.ListCount(kList); ++i) lines.push_back(d.ListText(kList, i));
    seam::Click(d, 905);
  });
  EXPECT_EQ(number, "Client Number 2");
  ClientRecord saved = store_test::RecordOf<ClientRecord>(ClientAt(1));
  EXPECT_EQ(store::TextOf(saved.Name), "Dee Dunn");
  EXPECT_EQ(store::TextOf(saved.Notes), "line one\r\nline two");
  ASSERT_EQ(lines.size(), 3u);
  // The new client's line stands between Ann and Cy, in file order, and is padded to the full 21
  // characters because the company is empty.
  EXPECT_EQ(lines[1], " Dee Dunn            ");
  // Still three records: the deleted slot at position 1 was filled and nothing was appended.
  EXPECT_EQ(Read("clients.db").size(), 3 * ClientRecord::kSize);
}

TEST_F(ClientDialogs, CancelAfterNewWritesNothing) {
  ThreeWithMiddleDeleted();
  const Bytes before = Read("clients.db");
  seam::OnDialog("EDITCLIENT", [](Window e) {
    seam::Type(e, 100, "Never saved");
    seam::Click(e, 912);
  });
  // Two actions for the same dialog are used in the order they were registered: the first New ends
  // with Cancel after typing, the second with the title bar's close on an untouched editor.
  seam::OnDialog("EDITCLIENT", [](Window e) { seam::SystemClose(e); });
  InClientList([](Window d) {
    seam::Click(d, 920);
    seam::Click(d, 920);
    seam::Click(d, 905);
  });
  EXPECT_EQ(Read("clients.db"), before);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(ClientDialogs, EditSavesWithinEachFieldsCapacityAndShowsTheResult) {
  ThreeWithMiddleDeleted();
  seam::OnDialog("EDITCLIENT", [](Window e) {
    EXPECT_EQ(e.ItemText(110, 100), "Client Number 3");
    EXPECT_EQ(e.ItemText(101, 100), "Cole & Sons");
    seam::ClearText(e, 100);
    // The field keeps 40 of these 45 characters, and State keeps two of the three typed below.
    // Both are cut while typing, so the saved record and the pane agree.
    seam::Type(e, 100, "123456789012345678901234567890123456789012345");  // 45
    seam::ClearText(e, 105);
    seam::Type(e, 105, "ABC");
    seam::Click(e, 924);
  });
  std::string pane;
  int selection = 0, focus = 0;
  InClientList([&](Window d) {
    seam::DoubleClickItem(d, kList, 1);  // as Edit
    // Pending events are run before the pane, selection and focus are read, so that what the
    // double click set off has taken place.
    seam::ProcessEvents();
    pane = d.ItemText(kInfo, 300);
    selection = d.ListSelection(kList);
    focus = d.FocusItem();
    seam::Click(d, 905);
  });
  ClientRecord saved = store_test::RecordOf<ClientRecord>(ClientAt(2));
  EXPECT_EQ(store::TextOf(saved.Name), "1234567890123456789012345678901234567890");
  EXPECT_EQ(store::TextOf(saved.State), "AB");
  EXPECT_EQ(pane.substr(0, pane.find('\n')), "1234567890123456789012345678901234567890");
  EXPECT_EQ(selection, 1);  // the edited client stays selected
  EXPECT_EQ(focus, kList);
}

TEST_F(ClientDialogs, CharactersBeyondWindows1252AreRefusedAsTyped) {
  ThreeWithMiddleDeleted();
  seam::OnDialog("EDITCLIENT", [](Window e) {
    seam::ClearText(e, 100);
    // The literal is split before the 5 because a hex escape takes in every hex digit that
    // follows; unsplit, "\xAC5" would be read as one escape.
    seam::TypeUtf8(e, 100, "Caf\xC3\xA9 \xE2\x82\xAC" "5 \xE2\x86\x92 \xE4\xB8\xAD!");  // é, €, an arrow, a CJK sign
    seam::TypeUtf8(e, 111, "x\xE2\x86\x92y");
    seam::Click(e, 924);
  });
  InClientList([](Window d) {
    seam::SelectItem(d, kList, 0);
    seam::Click(d, 919);
    seam::Click(d, 905);
  });
  ClientRecord saved = store_test::RecordOf<ClientRecord>(ClientAt(0));
  // The accented letter and the euro sign are stored as single Windows-1252 bytes, E9 and 80. The
  // arrow and the CJK sign are dropped, but the spaces on both sides of the arrow remain, hence
  // two spaces before the exclamation mark.
  EXPECT_EQ(store::TextOf(saved.Name), "Caf\xE9 \x80" "5  !");
  EXPECT_EQ(store::TextOf(saved.Notes), "xy");
}

TEST_F(ClientDialogs, EditThenCancelChangesNothing) {
  ThreeWithMiddleDeleted();
  const Bytes before = Read("clients.db");
  seam::OnDialog("EDITCLIENT", [](Window e) {
    seam::Type(e, 100, " changed");
    seam::Click(e, 912);
  });
  std::string pane;
  InClientList([&](Window d) {
    seam::SelectItem(d, kList, 0);
    seam::Click(d, 919);
    pane = d.ItemText(kInfo, 300);
    seam::Click(d, 905);
  });
  EXPECT_EQ(Read("clients.db"), before);
  EXPECT_EQ(pane.substr(0, pane.find('\n')), "Ann Archer");
  // The shared current record must hold the stored name again as well, not the text that was
  // thrown away.
  EXPECT_EQ(store::TextOf(services::CurrentClient.Name), "Ann Archer");
}

TEST_F(ClientDialogs, LeadingTildeIsRefusedAndTheEditorStaysOpen) {
  ThreeWithMiddleDeleted();
  const Bytes before = Read("clients.db");
  bool stillOpen = false;
  seam::OnDialog("EDITCLIENT", [&](Window e) {
    // '~' at the start is what marks a deleted client, and a delete writes it into both name and
    // company, so the editor refuses it in the company box too.
    seam::Type(e, 101, "~Tilde Co");
    seam::Click(e, 924);
    // Whether the editor survived OK is noted before Cancel closes it. Cancel asks nothing about
    // the typed text, so the refusal is the one box counted below.
    stillOpen = e.IsAlive();
    seam::Click(e, 912);
  });
  InClientList([](Window d) {
    seam::Click(d, 920);
    seam::Click(d, 905);
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.caption, "Quorvane");
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(Read("clients.db"), before);
}

TEST_F(ClientDialogs, AFailedSaveIsReportedAndKeepsWhatWasTyped) {
  ThreeWithMiddleDeleted();
  std::string typed;
  seam::OnDialog("EDITCLIENT", [&](Window e) {
    // The real path is kept here and put back before Cancel, so that the list behind the editor
    // finds its file again.
    std::string path = services::WindowBooks.clientFile;
    // The client file's path now names a directory: no write can reach it.
    services::WindowBooks.clientFile = home.path().string();
    seam::Type(e, 102, " rear");
    seam::Click(e, 924);
    // If the save had closed the editor, its text could not be read; "closed" then makes the
    // comparison fail with a readable value.
    typed = e.IsAlive() ? e.ItemText(102, 100) : "closed";
    services::WindowBooks.clientFile = path;
    seam::Click(e, 912);
  });
  InClientList([](Window d) {
    seam::SelectItem(d, kList, 0);
    seam::Click(d, 919);
    seam::Click(d, 905);
  });
  EXPECT_EQ(typed, "1 Main St rear");
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  // The message must name the path that could not be written, so that the user learns which file
  // failed.
  EXPECT_NE(seam::ShownBoxes()[0].request.text.find(home.path().string()), std::string::npos);
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
}

TEST_F(ClientDialogs, NewInAFullFileSaysSoAndCreatesNothing) {
  // The file has the largest number of records allowed, and none of them starts with '~', so there
  // is neither a deleted slot to reuse nor room to append.
  store_test::MakeZeroFile(home.path() / "clients.db", ClientRecord::kSize, store::kMaxRecords);
  InClientList([](Window d) {
    seam::Click(d, 920);
    seam::Click(d, 905);
  });
  // The refusal comes before the editor opens, so nobody types a client that cannot be saved.
  EXPECT_EQ(seam::OpenedDialogs(), std::vector<std::string>{"SELECTCLIENT"});
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_NE(seam::ShownBoxes()[0].request.text.find("full"), std::string::npos);
  // The cast applies before the multiplication, so the product is computed in the wide type that
  // file_size returns.
  EXPECT_EQ(std::filesystem::file_size(home.path() / "clients.db"),
            static_cast<std::uintmax_t>(store::kMaxRecords) * ClientRecord::kSize);
}

TEST_F(ClientDialogs, DeleteAsksFirstAndOnYesTakesTheClientsInvoicesAndCharges) {
  Write("clients.db", Join({ImageOf(Client("Ann", "A")), ImageOf(Client("Bo", "B")), ImageOf(Client("Cy", "C"))}));
  // Invoices 0, 2, 3 are Bo's (client 1); invoice 1 is Ann's.
  Write("invoices.db", Join({store_test::InvoiceBytes(1), store_test::InvoiceBytes(0), store_test::InvoiceBytes(1),
                             store_test::InvoiceBytes(1)}));
  // The first number is the invoice, the second the line on it. Charges 0, 2, 3 and 4 belong to
  // invoices 0, 2, 0 and 3, which are Bo's; charge 1 belongs to Ann's invoice 1 and must survive.
  Write("charges.db", Join({store_test::ChargeBytes(0, 0), store_test::ChargeBytes(1, 0), store_test::ChargeBytes(2, 0),
                            store_test::ChargeBytes(0, 1), store_test::ChargeBytes(3, 0)}));
  const Bytes clients = Read("clients.db"), invoices = Read("invoices.db"), charges = Read("charges.db");

  // Answers are queued and used in order: the first delete gets No, the second Yes.
  seam::AnswerMessageBox(platform::MbResult::No);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  std::vector<std::string> afterNo, afterYes;
  std::string paneAfterYes;
  int focus = 0;
  InClientList([&](Window d) {
    seam::SelectItem(d, kList, 1);
    seam::Click(d, 921);
    for (int i = 0; i < d.ListCount(kList); ++i) afterNo.push_back(d.ListText(kList, i));
    EXPECT_EQ(d.ListSelection(kList), 1);  // No: the client stays selected
    seam::SelectItem(d, kList, 1);
    seam::Click(d, 921);
    for (int i = 0; i < d.ListCount(kList); ++i) afterYes.push_back(d.ListText(kList, i));
    paneAfterYes = d.ItemText(kInfo, 300);
    focus = d.FocusItem();
    seam::Click(d, 905);
  });
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  const platform::MessageBoxRequest& ask = seam::ShownBoxes()[0].request;
  EXPECT_EQ(ask.text, "Ready to delete client.\nThis will delete all\ninvoices for this client.\n\nAre you sure?");
  EXPECT_EQ(ask.caption, "Quorvane");
  EXPECT_EQ(ask.icon, platform::MbIcon::Stop);
  EXPECT_EQ(ask.buttons, platform::MbButtons::YesNo);
  // The second button, No, is the default, so a hasty Enter deletes nothing.
  EXPECT_EQ(ask.defaultButton, 2);
  EXPECT_EQ(afterNo.size(), 3u);
  EXPECT_EQ(afterYes.size(), 2u);
  // The line that took the deleted one's place is selected, and shown.
  EXPECT_EQ(paneAfterYes.substr(0, paneAfterYes.find('\n')), "Cy");
  // After a delete the focus rests on Close, so another key press does not go straight to Delete
  // again.
  EXPECT_EQ(focus, 905);

  // Bo is marked deleted; Ann and Cy keep their bytes and their numbers.
  Bytes now = Read("clients.db");
  EXPECT_EQ(store_test::RecordAt(now, ClientRecord::kSize, 0), store_test::RecordAt(clients, ClientRecord::kSize, 0));
  EXPECT_EQ(store_test::RecordAt(now, ClientRecord::kSize, 2), store_test::RecordAt(clients, ClientRecord::kSize, 2));
  EXPECT_EQ(ClientAt(1)[0], '~');
  // Byte 41 is the first of the company: the name before it takes 40 characters and a NUL. A
  // delete marks both texts.
  EXPECT_EQ(ClientAt(1)[41], '~');
  Bytes inv = Read("invoices.db");
  // Deleted invoices stay in place with 0xFF as their first byte. The file is not compacted, so
  // the remaining records keep the positions that other files refer to.
  for (std::size_t i : {0u, 2u, 3u})
    EXPECT_EQ(store_test::RecordAt(inv, store::InvoiceRecord::kSize, i)[0], 0xFF) << i;
  EXPECT_EQ(store_test::RecordAt(inv, store::InvoiceRecord::kSize, 1),
            store_test::RecordAt(invoices, store::InvoiceRecord::kSize, 1));
  Bytes ch = Read("charges.db");
  // The same four positions as in the setup above; charge 3 shows that the second line of an
  // invoice goes as well as the first.
  for (std::size_t i : {0u, 2u, 3u, 4u})
    EXPECT_EQ(store_test::RecordAt(ch, store::ChargeRecord::kSize, i)[0], 0xFF) << i;
  EXPECT_EQ(store_test::RecordAt(ch, store::ChargeRecord::kSize, 1),
            store_test::RecordAt(charges, store::ChargeRecord::kSize, 1));
}

// The list after a delete is the one a fresh fill would show: the deleted
// client's line gone, every other line with its own client number, the
// line that took its place selected; after a No it is as it was.
TEST_F(ClientDialogs, AfterADeleteEveryOtherClientKeepsItsLineAndNumber) {
  Write("clients.db", Join({ImageOf(Client("Ann", "A")), ImageOf(Client("~", "~")), ImageOf(Client("Cy", "C")),
                            ImageOf(Client("Dee", "D")), ImageOf(Client("Eve", "E"))}));
  using Lines = std::vector<std::pair<std::string, int>>;
  const auto linesOf = [](Window d) {
    Lines lines;
    for (int i = 0; i < d.ListCount(kList); ++i) lines.emplace_back(d.ListText(kList, i), d.ListData(kList, i));
    return lines;
  };
  seam::AnswerMessageBox(platform::MbResult::No);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  Lines before, afterNo, afterYes, refilled;
  int selectionAfterNo = 0, selectionAfterYes = 0;
  InClientList([&](Window d) {
    before = linesOf(d);
    seam::SelectItem(d, kList, 1);
    seam::Click(d, 921);
    afterNo = linesOf(d);
    selectionAfterNo = d.ListSelection(kList);
    seam::SelectItem(d, kList, 1);
    seam::Click(d, 921);
    afterYes = linesOf(d);
    // The selection is read before the refill below, so it is the one the delete left.
    selectionAfterYes = d.ListSelection(kList);
    // Fills the same list again from the file. Comparing the two shows that the list after the
    // delete matches what is stored, in text and in numbers.
    clients::FillClientList(d, platform::ListBoxId{kList});
    refilled = linesOf(d);
    seam::Click(d, 905);
  });
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(afterNo, before);
  EXPECT_EQ(selectionAfterNo, 1);
  EXPECT_EQ(afterYes, (Lines{before[0], before[2], before[3]}));
  EXPECT_EQ(afterYes, refilled);
  EXPECT_EQ(selectionAfterYes, 1);
  EXPECT_EQ(ClientAt(2)[0], '~');
}

// After New the new client's line is selected and shown, after Cancel the
// line that was; the delete question tells a screen reader whom it is about.
TEST_F(ClientDialogs, NewSelectsTheNewClientAndTheDeleteQuestionNamesTheClient) {
  ThreeWithMiddleDeleted();
  seam::OnDialog("EDITCLIENT", [](Window e) {
    seam::Type(e, 100, "Dana Evans");
    seam::Click(e, 924);
  });
  seam::OnDialog("EDITCLIENT", [](Window e) { seam::Click(e, 912); });
  seam::AnswerMessageBox(platform::MbResult::No);
  std::string afterNew, afterCancel;
  InClientList([&](Window d) {
    seam::Click(d, 920);
    // The selected line and the first ten characters of the pane, the length of "Dana Evans", are
    // joined so that one comparison shows both follow the new client.
    afterNew = d.ListText(kList, d.ListSelection(kList)) + "|" + d.ItemText(kInfo, 300).substr(0, 10);
    seam::SelectItem(d, kList, 2);
    seam::Click(d, 920);
    afterCancel = d.ListText(kList, d.ListSelection(kList));
    seam::Click(d, 921);
    seam::Click(d, 905);
  });
  EXPECT_EQ(afterNew, " Dana Evans          |Dana Evans");
  EXPECT_EQ(afterCancel.substr(0, 8), " Cy Cole");
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  // The visible question does not name the client; the description carries name and company for a
  // screen reader.
  EXPECT_EQ(seam::ShownBoxes()[0].request.description, "Cy Cole, Cole & Sons");
}

// The delete question is a real message box: the keys a user types go to
// it, never to the client list behind it.
TEST_F(ClientDialogs, TheDeleteQuestionTakesItsOwnKeys) {
  struct Case {
    std::vector<int> keys;
    platform::MbResult answer;
  };
  const std::vector<Case> cases{
      {{'N'}, platform::MbResult::No},
      {{'Y'}, platform::MbResult::Yes},
      {{seam::kReturn}, platform::MbResult::No},          // the default button
      {{seam::kEscape, 'N'}, platform::MbResult::No},     // a Yes/No box has no answer for Esc
      {{seam::kTab, seam::kReturn}, platform::MbResult::Yes},  // Enter presses the focused button
  };
  for (const Case& c : cases) {
    // The seam and the data file are set up anew for each case, since the checks below count one
    // box and one opened dialog per case and a Yes changes the file.
    seam::Enable();
    // The answer has to come from keys in this test, so a real box is shown instead of taking a
    // queued answer.
    seam::UseRealMessageBoxes(true);
    ThreeWithMiddleDeleted();
    seam::OnMessageBox([&] {
      // Keyboard is given no window, unlike Key, so the keys go wherever the focus really is. That
      // is what shows whether the box or the list receives them.
      for (int key : c.keys) seam::Keyboard(key);
    });
    int left = 0;
    InClientList([&](Window d) {
      seam::SelectItem(d, kList, 1);
      seam::Click(d, 921);
      left = d.ListCount(kList);
      seam::Click(d, 905);
    });
    // The main window goes before the checks, so it is gone even when the ASSERT ends the test
    // early, and the next case opens its own.
    main.Destroy();
    ASSERT_EQ(seam::ShownBoxes().size(), 1u) << c.keys.size();
    EXPECT_EQ(seam::ShownBoxes()[0].answer, c.answer) << c.keys[0];
    EXPECT_EQ(left, c.answer == platform::MbResult::Yes ? 1 : 2) << c.keys[0];
    // N is also the letter of the list's New button. Had the key reached the list, EDITCLIENT
    // would appear here as well.
    EXPECT_EQ(seam::OpenedDialogs(), std::vector<std::string>{"SELECTCLIENT"}) << c.keys[0];
    EXPECT_TRUE(seam::UnhandledDialogs().empty()) << c.keys[0];
  }
}

// A .csv or .vcf dropped on the list from the desktop: a question says
// what the import would do; Yes imports as import-clients does, after a
// backup, and the list shows the new clients; No changes nothing.
TEST_F(ClientDialogs, AFileDroppedOnTheListIsImportedAfterAsking) {
  Write("clients.db", ImageOf(Client("Ann Archer", "Acme")));
  // The space in the name is deliberate test data: the question then reads "from from
  // desktop.csv", the second "from" being part of the file's name.
  const std::filesystem::path table = home.path() / "from desktop.csv";
  // Bo's state is a full name that becomes "NY", Cy's seven-letter state does not fit the
  // two-character field, and Di has nothing but a name. Birthday has no matching field.
  testsupport::WriteFile(table.string(),
                         "First Name,Last Name,Company,Business State,Birthday\r\n"
                         "Bo,Bright,Bright Co,New York,1970-01-01\r\nCy,Cole,Cole & Sons,Bavaria,\r\n"
                         "Di,Dunn,,,\r\n");
  const Bytes before = Read("clients.db");
  seam::AnswerMessageBox(platform::MbResult::No);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  std::vector<std::string> afterNo, afterYes;
  InClientList([&](Window d) {
    // The drop is accepted even though the answer is No; the result tells whether the list takes
    // the files, not whether they were imported.
    EXPECT_TRUE(seam::DropFiles(d, kList, {table.string()}));
    for (int i = 0; i < d.ListCount(kList); ++i) afterNo.push_back(d.ListText(kList, i));
    EXPECT_TRUE(seam::DropFiles(d, kList, {table.string()}));
    for (int i = 0; i < d.ListCount(kList); ++i) afterYes.push_back(d.ListText(kList, i));
    seam::Click(d, 905);
  });
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  const platform::MessageBoxRequest& ask = seam::ShownBoxes()[0].request;
  // The row number counts the header line as row 1, so Cy, the second client in the table, is row
  // 3.
  EXPECT_EQ(ask.text,
            "Import 2 clients from from desktop.csv?\n"
            "\nWould add 2 clients, skip 0 already there, leave out 1.\nNot imported: Birthday."
            "\n\nLeft out:\nrow 3 (Cy Cole), State: is 7 characters long; the field holds 2.");
  EXPECT_EQ(ask.icon, platform::MbIcon::Question);
  EXPECT_EQ(ask.buttons, platform::MbButtons::YesNo);
  // Yes is the default here, whereas the delete question defaults to No.
  EXPECT_EQ(ask.defaultButton, 1);
  EXPECT_EQ(afterNo.size(), 1u);
  EXPECT_EQ(afterYes, (std::vector<std::string>{" Ann Archer          Acme", " Bo Bright           Bright Co",
                                                " Di Dunn             "}));
  ClientRecord bo;
  store::SetText(bo.Name, "Bo Bright");
  store::SetText(bo.Company, "Bright Co");
  store::SetText(bo.State, "NY");
  ClientRecord di;
  store::SetText(di.Name, "Di Dunn");
  // The whole file is compared byte for byte: Ann unchanged, then the two new records appended in
  // table order, with every field the table did not fill left as in a fresh record.
  EXPECT_EQ(Read("clients.db"), Join({before, ImageOf(bo), ImageOf(di)}));
  // An ASSERT, because iterating a folder that does not exist throws.
  ASSERT_TRUE(std::filesystem::exists(home.path() / "backups"));
  int backups = 0;
  for (const auto& e : std::filesystem::directory_iterator(home.path() / "backups")) {
    EXPECT_EQ(e.path().filename().string().rfind("import-", 0), 0u);
    EXPECT_EQ(store_test::ReadFile(e.path() / "clients.db"), before);
    ++backups;
  }
  // One backup for two drops: the one answered No made none.
  EXPECT_EQ(backups, 1);
}

// What is no table of clients, and a table of clients all there already,
// are said and change nothing.
TEST_F(ClientDialogs, ADroppedFileWithNothingToImportIsSaid) {
  Write("clients.db", ImageOf(Client("Ann Archer", "Acme")));
  const Bytes before = Read("clients.db");
  const std::filesystem::path picture = home.path() / "photo.png", again = home.path() / "again.vcf";
  testsupport::WriteFile(picture.string(), "\x89PNG");
  // The card carries the same name, company, address and three phones that Client() gives Ann, so
  // it counts as already there and not as a second Ann.
  testsupport::WriteFile(again.string(), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Archer\r\nORG:Acme\r\n"
                                         "ADR:;;1 Main St;Springfield;IL;62701;\r\nTEL;TYPE=work:555-0101\r\n"
                                         "TEL;TYPE=work:555-0102\r\nTEL;TYPE=fax:555-0103\r\nEND:VCARD\r\n");
  InClientList([&](Window d) {
    // Both files come in a single drop; each gets its own message, in the order given, and the
    // first refusal does not stop the second file.
    EXPECT_TRUE(seam::DropFiles(d, kList, {picture.string(), again.string()}));
    seam::Click(d, 905);
  });
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "photo.png is no .csv table or .vcf file of clients, so it was not imported.");
  EXPECT_EQ(seam::ShownBoxes()[1].request.text,
            "again.vcf holds no new clients.\nWould add 0 clients, skip 1 already there.");
  EXPECT_EQ(Read("clients.db"), before);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "backups"));
}

TEST_F(ClientDialogs, AButtonsLetterPressesItAndLeavesTheFocusOnIt) {
  ThreeWithMiddleDeleted();
  seam::OnDialog("EDITCLIENT", [](Window e) { seam::Click(e, 912); });
  int focus = 0;
  InClientList([&](Window d) {
    // The focus starts on the list, so finding it on 920 afterwards shows that Alt+N moved it
    // there.
    d.SetFocusItem(kList);
    seam::Key(d, 'N', /*alt=*/true);
    focus = d.FocusItem();
    seam::Click(d, 905);
  });
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"SELECTCLIENT", "EDITCLIENT"}));
  EXPECT_EQ(focus, 920);
}

// The picker is opened by the invoice list; here it is opened directly.
class ClientPicker : public ClientDialogs {
 protected:
  // Opens the picker on the three-client file, lets the action act as the user and returns the
  // number it left in the current invoice. Each call writes the file again, so a test can pick
  // several times.
  int Pick(seam::DialogAction act) {
    ThreeWithMiddleDeleted();
    // No main window runs here to set the path, so the test sets it before the picker fills its
    // list.
    services::WindowBooks.clientFile = (home.path() / "clients.db").string();
    // 99 is the number of no client in the file and is not the picker's -1 either, so a picker
    // that stored nothing would be noticed.
    services::CurrentInvoice.ClientNumber = 99;
    seam::OnDialog("MINISELECTCLIENT", std::move(act));
    platform::DialogBox("MINISELECTCLIENT", Window(), clients::MINISELECTCLIENT);
    return services::CurrentInvoice.ClientNumber;
  }
};

TEST_F(ClientPicker, OkTakesTheSelectedClientsNumber) {
  EXPECT_EQ(Pick([](Window d) {
              EXPECT_EQ(d.ListCount(kList), 2);
              EXPECT_EQ(d.ListSelection(kList), 0);  // the first, as a screen reader says
              seam::SelectItem(d, kList, 1);
              seam::Click(d, 200);
            }),
            2);
}

TEST_F(ClientPicker, EnterIsOkAndDoubleClickPicksAtOnce) {
  EXPECT_EQ(Pick([](Window d) {
              seam::SelectItem(d, kList, 0);
              seam::Key(d, seam::kReturn);
            }),
            0);
  EXPECT_EQ(Pick([](Window d) {
              seam::DoubleClickItem(d, kList, 1);
              seam::ProcessEvents();
            }),
            2);
}

// OK on the list as it opens picks the first client, the line a screen
// reader is told is current.
TEST_F(ClientPicker, OkAsItOpensPicksTheFirstClient) {
  EXPECT_EQ(Pick([](Window d) { seam::Click(d, 200); }), 0);
}

TEST_F(ClientPicker, NoPickLeavesMinusOne) {
  // Three ways to leave without a choice: OK with nothing selected, Cancel, and the title bar's
  // close. The last two select a client first, so that a picker storing the selection anyway would
  // give 0.
  seam::DialogAction noPicks[] = {
      [](Window d) {
        // The picker opens with its first line selected, so the selection must be cleared, or OK
        // would pick client 0.
        d.ListSetSelection(kList, -1);
        seam::Click(d, 200);  // OK without a selection
      },
      [](Window d) {
        seam::SelectItem(d, kList, 0);
        seam::Click(d, 201);
      },
      [](Window d) {
        seam::SelectItem(d, kList, 0);
        seam::SystemClose(d);
      },
  };
  for (auto& act : noPicks) EXPECT_EQ(Pick(act), -1);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

}  // namespace
