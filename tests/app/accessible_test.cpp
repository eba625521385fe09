// What a screen reader learns of the main window and the client dialogs:
// every control's role and name, and the info pane's changes as they happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/programs.h"
#include "platform/test_seam.h"
#include "tests/app/every_dialog.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

// One control's expected role and name. Id 0 stands for the window itself, as in the rows for
// "Quorvane" and "Edit Client".
struct Expected {
  int id;
  const char* role;
  const char* name;
};

// Uses EXPECT, not ASSERT, so one wrong control does not hide the others; the id printed with a
// failure tells which row it was.
void ExpectControls(Window w, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const seam::AccessibleInfo info = seam::Accessible(w, e.id);
    EXPECT_EQ(info.role, e.role) << e.id;
    EXPECT_EQ(info.name, e.name) << e.id;
  }
}

class Accessible : public ::testing::Test {
 protected:
  // QUORVANE_HOME is set and the client file written before the main window is made, so that the
  // program works on this test's own folder. Each test starts with one client, at position 0.
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
    store::ClientRecord c;
    store::SetText(c.Name, "Jo Smith");
    store::SetText(c.Company, "Smith & Sons");
    store::SetText(c.City, "Springfield");
    store_test::WriteFile(home.path() / "clients.db", store_test::ImageOf(c));
    main = app::CreateMainWindow();
    platform::ShowWindow(main);
  }
  // Destroys the window and runs its pending events while the temporary folder still exists: home
  // is a member and goes only after TearDown.
  void TearDown() override {
    main.Destroy();
    seam::ProcessEvents();
  }
  testsupport::TempDir home;
  Window main;
};

TEST_F(Accessible, TheMainWindowsPictureButtonsAndLabelsHaveTheirNames) {
  ExpectControls(main, {{0, "window", "Quorvane"},
                        {1001, "button", "Clients"},
                        {1002, "button", "Invoices"},
                        {1003, "button", "Reports"},
                        {1004, "button", "Setup"},
                        {2001, "label", "Clients"},
                        {2004, "label", "Setup"},
                        {1005, "button", "Exit"},
                        {1006, "button", "Help"}});
}

TEST_F(Accessible, ClientDialogsNameEveryControlAndAnnounceTheInfoPane) {
  seam::RecordAnnouncements();
  seam::OnDialog("EDITCLIENT", [](Window e) {
    ExpectControls(e, {{0, "dialog", "Edit Client"},
                       {100, "text", "Name"},
                       {101, "text", "Company"},
                       {104, "text", "City"},
                       {111, "text", "Notes"},
                       {110, "label", "Client Number 1"},
                       {924, "button", "OK"},
                       {912, "button", "Cancel"}});
    EXPECT_EQ(seam::Accessible(e, 100).value, "Jo Smith");
    seam::Click(e, 912);
  });
  std::vector<seam::Announcement> announced;
  seam::OnDialog("SELECTCLIENT", [&](Window d) {
    // The list opens with its first client selected, and the pane shows it.
    ExpectControls(d, {{101, "label", "Jo Smith\nSmith & Sons\n\nSpringfield,  \n\nPh1: \nPh2: \nFax: "},
                       {913, "button", "Dial phone..."},
                       {915, "button", "Copy address to Clipboard"},
                       {905, "button", "Close"},
                       {100, "list", "Clients"}});
    seam::SelectItem(d, 100, 0);
    announced = seam::Announcements();
    EXPECT_EQ(seam::Accessible(d, 101).name.rfind("Jo Smith\nSmith & Sons\n", 0), 0u);
    seam::Click(d, 919);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kClientsCommand);
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back().id, 101);
  EXPECT_EQ(announced.back().name.rfind("Jo Smith\n", 0), 0u);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// Every field of every dialog is named by the label a sighted user reads
// as its own, wherever that label stands in the template; hints are
// descriptions; lists without a label are named by what they hold; radio
// buttons are radio buttons, labelled by their group.
struct Heard {
  // Compared whole with the name VisitEveryDialog passes, so "DATE" and "DATE purge" are separate
  // dialogs with their own rows.
  const char* dialog;
  int id;
  const char* role;
  const char* name;
  // A row that leaves this out expects an empty description, not just any; the same goes for
  // group, which is compared with labelledBy.
  const char* description = "";
  const char* group = "";
};

const Heard kHeard[] = {
    {"SELECTCLIENT", 100, "list", "Clients"},
    {"EDITCLIENT", 100, "text", "Name"},
    {"EDITCLIENT", 105, "text", "State"},
    {"EDITCLIENT", 106, "text", "Zip"},
    {"EDITCLIENT", 108, "text", "Phone2"},
    {"EDITCLIENT", 111, "text", "Notes"},
    {"PRINTENVELOPE", 200, "check box", "Print return address"},
    {"DIAL", 200, "button", "1-217-555-0142"},
    {"SELECTINVOICE", 100, "list", "Invoices"},
    {"SELECTINVOICE", 801, "radio button", "Natural (no sort)", "", "Sort by..."},
    {"SELECTINVOICE", 804, "radio button", "Client Name", "", "Sort by..."},
    {"MINISELECTCLIENT", 100, "list", "Clients"},
    {"EDITINVOICE", 100, "list", "Charges", "Total $1241.75"},
    {"EDITINVOICE", 101, "text", "Number"},
    {"EDITINVOICE", 102, "text", "Date"},
    {"EDITINVOICE", 701, "check box", "Paid"},
    {"EDITINVOICE", 103, "text", "Notes (not printed)"},
    {"EDITINVOICE", 104, "text", "Notes (printed)"},
    {"EDITCHARGE", 100, "text", "Description of charge"},
    {"EDITCHARGE", 101, "text", "Amount $"},
    {"EDITCHARGE standard", 400, "combo box", "Standard charges list", "Delivery"},
    {"PRINTPREV", 100, "picture", "Invoice #00001234, 12/25/93, Smith & Sons Hardware, total $1241.75",
     "Invoice #00001234, 12/25/93, Smith & Sons Hardware, total $1241.75"},
    {"EDITCHARGE standard", 500, "label", "Charge amount: $25.00"},
    {"PRINTPREV", 101, "text", "Copies"},
    {"GETFILENAME", 200, "text", "Filename"},
    {"DATE purge", 100, "text", "From", "MM/DD/YY"},
    {"DATE purge", 101, "text", "to", "MM/DD/YY"},
    {"DATE purge", 601, "radio button", "Unpaid", "", "Invoices to select"},
    {"DATE", 100, "text", "From", "MM/DD/YY"},
    {"DATE", 101, "text", "to", "MM/DD/YY"},
    {"DATE", 600, "radio button", "Paid", "", "Invoices to select"},
    {"REPORT", 100, "text", "Invoice report"},
    {"NAMEDIALOG", 100, "text", "Company"},
    {"NAMEDIALOG", 102, "text", "Address #1"},
    {"NAMEDIALOG", 104, "text", "City,  ST  Zip"},
    {"NAMEDIALOG", 105, "text", "Extra note", "(printed on invoices)"},
    {"NAMEDIALOG", 400, "combo box", "Modem port"},
    {"NAMEDIALOG", 107, "text", "Dialing prefix"},
    {"NAMEDIALOG", 500, "radio button", "Pre-printed", "", "Envelopes"},
    {"NAMEDIALOG", 503, "radio button", "Plain", "", "Paper"},
};

// A plain TEST without the fixture, so it sets up its own folder and takes down the window and the
// seam itself.
TEST(EveryDialogHeard, EachControlHasTheNameRoleAndDescriptionASightedUserReads) {
  testsupport::TempDir home;
  ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  platform::Application::Ensure();
  seam::Enable();
  // Each result is paired with a pointer to its row, which stays valid because kHeard is static.
  // The information is taken while the dialog is open and compared after the visit.
  std::vector<std::pair<const Heard*, seam::AccessibleInfo>> heard;
  Window main = app_test::VisitEveryDialog(home.path().string(), [&](const std::string& name, Window d) {
    for (const Heard& h : kHeard)
      if (name == h.dialog) heard.emplace_back(&h, seam::Accessible(d, h.id));
  });
  // Catches what the loop below cannot: a dialog that was never visited leaves no entry to
  // compare, and one visited twice adds its rows twice.
  EXPECT_EQ(heard.size(), std::size(kHeard));
  for (const auto& [h, info] : heard) {
    EXPECT_EQ(info.role, h->role) << h->dialog << " " << h->id;
    EXPECT_EQ(info.name, h->name) << h->dialog << " " << h->id;
    EXPECT_EQ(info.description, h->description) << h->dialog << " " << h->id;
    EXPECT_EQ(info.labelledBy, h->group) << h->dialog << " " << h->id;
  }
  main.Destroy();
  seam::ProcessEvents();
  seam::Disable();
}

// When a dialog opens, a screen reader reads its loose texts of three words
// or more after its name: labels are tied to their fields, the info pane
// to its list, and a part that does not show (the charge editor's
// standard charges) is hidden; what is left is said on purpose.
TEST(EveryDialogHeard, OpensWithoutReadingLabelsOrPanesAsLooseText) {
  testsupport::TempDir home;
  ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  platform::Application::Ensure();
  seam::Enable();
  std::vector<std::string> heard;
  Window main = app_test::VisitEveryDialog(home.path().string(), [&](const std::string& name, Window d) {
    for (const std::string& text : seam::LooseTexts(d)) {
      int words = 0;
      bool inWord = false;
      for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank && !inWord) ++words;
        inWord = !blank;
      }
      if (words >= 3) heard.push_back(name + ": " + text);
    }
  });
  // Said on purpose: which client is edited, and the titles of groups of
  // buttons, which tie to no field.
  const std::vector<std::string> meant{"EDITCLIENT: Client Number 1", "DIAL: Dial phone number 1...",
                                       "DIAL: Dial phone number 2...", "DATE purge: Preset date ranges",
                                       "DATE: Preset date ranges"};
  EXPECT_EQ(heard, meant);
  main.Destroy();
  seam::ProcessEvents();
  seam::Disable();
}

// What a screen reader is told as the user goes: a list that gets the
// focus tells its current line, and each line the arrows reach; texts that
// change while the dialog is active, a combo box's new item and the
// calculator's display are said at once.
TEST_F(Accessible, ListsComboBoxesChangingTextsAndTheCalculatorAreHeardAsTheyChange) {
  store::ClientRecord second;
  store::SetText(second.Name, "Al Jones");
  store::SetText(second.Company, "Jones Farm");
  store::ClientRecord first;
  store::SetText(first.Name, "Jo Smith");
  store::SetText(first.Company, "Smith & Sons");
  store_test::WriteFile(home.path() / "clients.db", store_test::ImageOf(first));
  {
    // Records lie back to back, so joining two 2300-byte images gives a file of two clients: Jo
    // Smith at position 0 and Al Jones at 1, the rows 0 and 1 expected below.
    store_test::Bytes both = store_test::ImageOf(first);
    const store_test::Bytes two = store_test::ImageOf(second);
    both.insert(both.end(), two.begin(), two.end());
    store_test::WriteFile(home.path() / "clients.db", both);
  }
  seam::ListenAsScreenReader();
  std::vector<seam::FocusHeard> onOpen, afterDown;
  std::vector<std::string> notified;
  seam::OnDialog("SELECTCLIENT", [&](Window d) {
    seam::Activate(d);
    // Moves the focus to a button first, so that the return to the list is a real change of focus
    // and gives an event to hear.
    d.SetFocusItem(913);
    seam::Key(d, seam::kBacktab, false, true);  // back into the list
    seam::ProcessEvents();
    // Taken before the Down key, so that onOpen ends with row 0 and afterDown with row 1. Only the
    // last event of each is checked, as earlier moves may have left others.
    onOpen = seam::FocusEvents();
    seam::Key(d, seam::kDown);
    afterDown = seam::FocusEvents();
    notified = seam::Notifications();
    seam::Click(d, 905);
  });
  seam::Click(main, app::kClientsCommand);
  ASSERT_FALSE(onOpen.empty());
  EXPECT_EQ(onOpen.back().id, 100);
  EXPECT_EQ(onOpen.back().row, 0);  // the line, told after the list itself
  ASSERT_FALSE(afterDown.empty());
  EXPECT_EQ(afterDown.back().id, 100);
  EXPECT_EQ(afterDown.back().row, 1);
  // The info pane, as it shows the client the arrow reached.
  ASSERT_FALSE(notified.empty());
  EXPECT_EQ(notified.back().rfind("Al Jones\nJones Farm\n", 0), 0u) << notified.back();
}

TEST_F(Accessible, TheChosenStandardChargeItsAmountAndTheCalculatorsResultsAreSaid) {
  store::InvoiceRecord invoice;
  store::SetText(invoice.Number, "00000100");
  store::SetText(invoice.Date, "12/25/93");
  invoice.Paid = 'A';
  store_test::WriteFile(home.path() / "invoices.db", store_test::ImageOf(invoice));
  store::ChargeRecord delivery, setup;
  store::SetText(delivery.Description, "Delivery");
  delivery.Amount = 25.0f;
  store::SetText(setup.Description, "Setup");
  setup.Amount = 40.5f;
  store_test::Bytes standards = store_test::ImageOf(delivery);
  const store_test::Bytes two = store_test::ImageOf(setup);
  standards.insert(standards.end(), two.begin(), two.end());
  store_test::WriteFile(home.path() / "scharges.db", standards);
  seam::ListenAsScreenReader();
  std::vector<std::string> chosen, calculated;
  seam::AccessibleInfo display;
  seam::OnDialog("EDITCHARGE", [&](Window c) {
    seam::Activate(c);
    seam::Click(c, 902);   // the standard charges
    c.SetFocusItem(400);
    seam::Key(c, seam::kDown);
    chosen = seam::Notifications();
    seam::Click(c, 901);   // the calculator
    const Window calc = platform::FindWindowByClass("SciCalc");
    seam::Activate(calc);
    seam::Key(calc, '7');
    seam::Key(calc, '*');
    seam::Key(calc, '6');
    calculated = seam::Notifications();
    display = seam::Accessible(calc, 414);
    calc.Destroy();
    seam::Click(c, 912);
  });
  std::vector<std::string> back;
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    seam::Activate(e);
    seam::Click(e, 907);
    // A charge written by the charge editor, while this one waits.
    seam::OnDialog("EDITCHARGE", [](Window c) {
      seam::Type(c, 100, "Hinges");
      c.SetItemText(101, "12.50");
      seam::Click(c, 924);
    });
    seam::Click(e, 907);
    seam::Activate(e);
    back = seam::Notifications();
    seam::Click(e, 905);
  });
  seam::OnDialog("SELECTINVOICE", [](Window d) {
    seam::SelectItem(d, 100, 0);
    seam::Click(d, 922);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kInvoicesCommand);
  // The item the arrow chose, and the amount it shows.
  ASSERT_GE(chosen.size(), 2u);
  EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Setup"), chosen.end()) << ::testing::PrintToString(chosen);
  EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Charge amount: $40.50"), chosen.end())
      << ::testing::PrintToString(chosen);
  // Each result the display shows, said as it shows.
  ASSERT_GE(calculated.size(), chosen.size() + 2);
  EXPECT_EQ(calculated[calculated.size() - 2], "7");
  EXPECT_EQ(calculated.back(), "6");
  EXPECT_EQ(display.name, "Display");
  EXPECT_EQ(display.value, "6");
  // Back in the invoice editor, its new total is said, with its label.
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.back(), "Total $12.50");
}

// Changes the user did not move the focus to are said once: Apply's fill
// of both boxes; the calculator's result taken into the amount, once the
// editor is active again; the invoice list's new order.
TEST_F(Accessible, ApplyTheCalculatorsResultAndANewSortOrderAreSaid) {
  store::InvoiceRecord invoice;
  store::SetText(invoice.Number, "00000100");
  store::SetText(invoice.Date, "12/25/93");
  invoice.Paid = 'A';
  store_test::WriteFile(home.path() / "invoices.db", store_test::ImageOf(invoice));
  store::ChargeRecord delivery;
  store::SetText(delivery.Description, "Delivery");
  delivery.Amount = 25.0f;
  store_test::WriteFile(home.path() / "scharges.db", store_test::ImageOf(delivery));
  seam::ListenAsScreenReader();
  std::string applied, taken, sorted;
  std::vector<std::string> items;
  seam::OnDialog("EDITCHARGE", [&](Window c) {
    seam::Activate(c);
    seam::Click(c, 902);
    items = seam::AccessibleItems(c, 400);
    seam::Click(c, 903);  // Apply
    applied = seam::Notifications().empty() ? "" : seam::Notifications().back();
    seam::Click(c, 901);  // the calculator, with 25 in it
    const Window calc = platform::FindWindowByClass("SciCalc");
    seam::Activate(calc);
    for (int key : {'*', '2', '='}) seam::Key(calc, key);
    seam::FireTimer(c, 0);  // taken while the calculator is the active window
    calc.Destroy();
    seam::Activate(c);  // back in the editor: the amount it took is said
    taken = seam::Notifications().empty() ? "" : seam::Notifications().back();
    seam::Click(c, 912);
  });
  seam::OnDialog("EDITINVOICE", [](Window e) {
    seam::Click(e, 907);
    seam::Click(e, 905);
  });
  seam::OnDialog("SELECTINVOICE", [&](Window d) {
    seam::Click(d, 922);
    seam::Activate(d);
    seam::Click(d, 802);  // sort by date
    sorted = seam::Notifications().empty() ? "" : seam::Notifications().back();
    seam::Click(d, 905);
  });
  seam::Click(main, app::kInvoicesCommand);
  EXPECT_EQ(applied, "Filled in from the list: Delivery, amount 25.00");
  EXPECT_EQ(items, std::vector<std::string>{"Delivery" + std::string(52, ' ')});  // the list's items, under the box
  EXPECT_EQ(taken, "Amount $ 50");
  EXPECT_EQ(sorted, "Sorted by date");
}

}  // namespace
