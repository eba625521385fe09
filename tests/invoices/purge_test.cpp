// The purge behind the invoice list's Purge: the warning, the purge's date
// dialog, the confirmation, the backup and the deletions.
#include <filesystem>

#include "services/program_state.h"
#include "tests/invoices/invoice_fixture.h"
#include "tests/support/private_mounts.h"

namespace invoices_test {
namespace {

// Each test writes small data files into the fixture's home folder, presses Purge in the invoice
// list with the answers arranged beforehand, and then reads back what is on disk. SetUp supplies
// the records, PurgeWith queues the answers and runs the list, and LiveInvoices, ChargeInvoices
// and Backups report the result. The answers have to be in place before the click, because the
// dialogs open one after another from it. seam::ShownBoxes holds the message boxes in the order
// they appeared: warning, confirmation, then a failure message if there was one. Invoices are
// named by their place in the file, counted from 0.
constexpr int kFrom = 100, kTo = 101, kOk = 924, kCancel = 912;

class Purge : public InvoiceDialogs {
 protected:
  // Some tests call this again by hand to get the same records back. Folders under backups outlive
  // such a call, which the backup test relies on when it counts two.
  void SetUp() override {
    InvoiceDialogs::SetUp();
    Write("clients.db", Records({Client("Jo Smith", "Acme Tool Supply")}));
    // Paid in January 93, unpaid in January 93, paid in February 93, a
    // deleted one in January, paid on the 31st of January.
    Write("invoices.db", Records({Invoice(0, "01/05/93", "1", 'P'), Invoice(0, "01/06/93", "2", 'A'),
                                  Invoice(0, "02/01/93", "3", 'P'), Invoice(-1, "01/07/93", "4", 'P'),
                                  Invoice(0, "01/31/93", "5", 'P')}));
    // The first argument is the index of the owning invoice. Invoice 0 owns "a" and "d", with
    // other invoices' charges between them, so a purge has to search the whole file and not stop
    // at the first match.
    Write("charges.db", Records({Charge(0, 0, "a", 1.0f), Charge(1, 0, "b", 2.0f), Charge(4, 0, "c", 3.0f),
                                 Charge(0, 1, "d", 4.0f), Charge(2, 0, "e", 5.0f)}));
  }
  // Purge in the list; the warning answered `warning`, the date dialog
  // filled by `dates`, the confirmation answered `confirm`.
  void PurgeWith(platform::MbResult warning, seam::DialogAction dates, platform::MbResult confirm) {
    // Answers are taken in the order they are queued, so the warning's must come first.
    seam::AnswerMessageBox(warning);
    seam::AnswerMessageBox(confirm);
    // An empty action leaves DATE without a handler, for the case where that dialog must not open
    // at all.
    if (dates) seam::OnDialog("DATE", std::move(dates));
    InInvoiceList([&](Window d) {
      seam::Click(d, 917);
      // Read between the two clicks, while the list is still open, so it shows whether the list
      // was refreshed after the purge. Control 100 here is the list dialog's own; kFrom is the
      // same number in the date dialog.
      listAfter = Lines(d, 100);
      seam::Click(d, 905);
    });
  }
  // Button 600 chooses paid invoices, 601 unpaid ones and 602 both. The lambda copies the pointers
  // and not the text, so from and to must outlive the dialog, as string literals do.
  static seam::DialogAction Range(const char* from, const char* to, int paidButton = 600) {
    return [=](Window d) {
      // The field opens with a preset date, so it is emptied before the new one is typed.
      seam::ClearText(d, kFrom);
      seam::Type(d, kFrom, from);
      seam::ClearText(d, kTo);
      seam::Type(d, kTo, to);
      seam::Click(d, paidButton);
      seam::Click(d, kOk);
    };
  }
  // A deleted invoice stays in the file with ClientNumber -1, so the others keep their indexes.
  // With 3 deleted from the start and 0 and 4 purged, the result is {1, 2}.
  std::vector<std::int16_t> LiveInvoices() {
    std::vector<std::int16_t> live;
    for (std::size_t i = 0; i < Count("invoices.db", store::InvoiceRecord::kSize); ++i)
      if (At<store::InvoiceRecord>("invoices.db", i).ClientNumber != -1) live.push_back(static_cast<std::int16_t>(i));
    return live;
  }
  // Deleted charges are kept in the result as -1, giving one entry for each record in file order.
  // Purging invoices 0 and 4 turns {0, 1, 4, 0, 2} into {-1, 1, -1, -1, 2}.
  std::vector<std::int16_t> ChargeInvoices() {
    std::vector<std::int16_t> owners;
    for (std::size_t i = 0; i < Count("charges.db", store::ChargeRecord::kSize); ++i)
      owners.push_back(At<store::ChargeRecord>("charges.db", i).InvoiceIndex);
    return owners;
  }
  std::vector<std::filesystem::path> Backups() {
    std::vector<std::filesystem::path> found;
    // directory_iterator throws if the folder is missing, as it is before the first purge. It
    // would also throw if backups were a plain file.
    if (std::filesystem::exists(home.path() / "backups"))
      for (const auto& entry : std::filesystem::directory_iterator(home.path() / "backups")) found.push_back(entry.path());
    return found;
  }
  std::vector<std::string> listAfter;
};

// Both end dates belong to the range, so 01/31/93 goes with January. Invoice 3 fits by date and
// payment but is already deleted, which is why "both, every date" counts 4 and not 5. A range that
// selects nothing still asks for confirmation, with 0 invoices.
TEST_F(Purge, DeletesWhatTheRangeAndPaidChoiceSelectAfterOneConfirmation) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    int paidButton;
    std::vector<std::int16_t> live, chargeOwners;
    int count;
  } cases[] = {
      {"paid in January", "01/01/93", "01/31/93", 600, {1, 2}, {-1, 1, -1, -1, 2}, 2},
      {"unpaid in January", "01/01/93", "01/31/93", 601, {0, 2, 4}, {0, -1, 4, 0, 2}, 1},
      {"both, every date", "00/00/00", "99/99/99", 602, {}, {-1, -1, -1, -1, -1}, 4},
      {"from after to", "02/01/93", "01/01/93", 602, {0, 1, 2, 4}, {0, 1, 4, 0, 2}, 0},
  };
  for (const auto& c : cases) {
    SetUp();  // the same files for each case
    // The checks below expect exactly two boxes, starting at index 0, so those of the case before
    // must not linger.
    seam::Enable();
    PurgeWith(platform::MbResult::Yes, Range(c.from, c.to, c.paidButton), platform::MbResult::Yes);
    EXPECT_EQ(LiveInvoices(), c.live) << c.what;
    EXPECT_EQ(ChargeInvoices(), c.chargeOwners) << c.what;
    EXPECT_EQ(listAfter.size(), c.live.size()) << c.what;
    ASSERT_EQ(seam::ShownBoxes().size(), 2u) << c.what;
    const seam::ShownBox& warning = seam::ShownBoxes()[0];
    EXPECT_EQ(warning.request.text, "Purge deletes a range of invoices permanently!\n\nAre you sure you want to begin this?");
    EXPECT_EQ(warning.request.caption, "Invoice Purge");
    EXPECT_EQ(warning.request.icon, platform::MbIcon::Question);
    EXPECT_EQ(warning.request.defaultButton, 2);
    EXPECT_EQ(warning.ownerTemplate, "SELECTINVOICE");
    const seam::ShownBox& confirm = seam::ShownBoxes()[1];
    EXPECT_EQ(confirm.request.text, "Ready to delete " + std::to_string(c.count) + " invoices.\nAre you sure?");
    EXPECT_EQ(confirm.request.caption, "Purge Confirm");
    EXPECT_EQ(confirm.request.icon, platform::MbIcon::Stop);
    EXPECT_EQ(confirm.request.buttons, platform::MbButtons::YesNo);
    EXPECT_EQ(confirm.request.defaultButton, 2);
    EXPECT_EQ(confirm.ownerTemplate, "");  // the main window's
    main.Destroy();
  }
}

TEST_F(Purge, NoAtAnyStepOrACancelledDateDialogChangesNothing) {
  // Whole files are compared, so a change to any byte fails. As no case may alter them, the loop
  // does not write them again.
  const Bytes invoices = Read("invoices.db"), charges = Read("charges.db");
  const struct {
    const char* what;
    platform::MbResult warning;
    seam::DialogAction dates;
    bool dateDialogOpens;
  } cases[] = {
      {"No to the warning", platform::MbResult::No, nullptr, false},
      {"the date dialog cancelled", platform::MbResult::Yes, [](Window d) { seam::Click(d, kCancel); }, true},
      {"a date cleared", platform::MbResult::Yes, [](Window d) { seam::ClearText(d, kTo); seam::Click(d, kOk); }, true},
      {"No to the confirmation", platform::MbResult::Yes, Range("00/00/00", "99/99/99", 602), true},
  };
  for (const auto& c : cases) {
    seam::Enable();
    PurgeWith(c.warning, c.dates, platform::MbResult::No);
    EXPECT_EQ(Read("invoices.db"), invoices) << c.what;
    EXPECT_EQ(Read("charges.db"), charges) << c.what;
    // The last case gets as far as the confirmation and still leaves no folder, so the backup may
    // only be made after a Yes there.
    EXPECT_TRUE(Backups().empty()) << c.what;
    bool opened = false;
    for (const std::string& name : seam::OpenedDialogs()) opened |= name == "DATE";
    EXPECT_EQ(opened, c.dateDialogOpens) << c.what;
    EXPECT_TRUE(seam::UnhandledDialogs().empty()) << c.what;
  }
}

TEST_F(Purge, ThePresetPurgesEveryPaidInvoiceUpToToday) {
  // Two-digit years through the century window: 99 and 00 are both past.
  Write("invoices.db", Records({Invoice(0, "01/05/00", "1", 'P'), Invoice(0, "01/06/00", "2", 'A'),
                                Invoice(0, "12/31/99", "3", 'P'), Invoice(0, "00/00/00", "4", 'P'),
                                Invoice(0, "01/01/69", "5", 'P')}));
  // Neither the dates nor the paid choice is touched, so the preset alone decides. The undated
  // 00/00/00 counts as past and goes too.
  PurgeWith(platform::MbResult::Yes, [](Window d) { seam::Click(d, kOk); }, platform::MbResult::Yes);
  EXPECT_EQ(LiveInvoices(), (std::vector<std::int16_t>{1, 4}));  // the unpaid one, and one of 2069
}

TEST_F(Purge, ARangeRunsAcrossTheChangeOfCentury) {
  Write("invoices.db", Records({Invoice(0, "11/30/99", "1", 'P'), Invoice(0, "12/01/99", "2", 'P'),
                                Invoice(0, "12/15/99", "3", 'P'), Invoice(0, "01/31/00", "4", 'P'),
                                Invoice(0, "02/01/00", "5", 'P'), Invoice(0, "12/15/93", "6", 'P'),
                                Invoice(0, "01/15/27", "7", 'P')}));
  // 12/01/99, 12/15/99 and 01/31/00 go, both ends included. Comparing bare two-digit years would
  // make the range empty, since 99 is more than 00. The invoices of 93 and 27 fall before and
  // after it.
  PurgeWith(platform::MbResult::Yes, Range("12/01/99", "01/31/00"), platform::MbResult::Yes);
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Ready to delete 3 invoices.\nAre you sure?");
  EXPECT_EQ(LiveInvoices(), (std::vector<std::int16_t>{0, 4, 5, 6}));
}

TEST_F(Purge, FourHundredAtATime) {
  // All of them fit the range, one more than a single purge takes, so one has to be left over.
  std::vector<store::InvoiceRecord> many(401, Invoice(0, "01/05/93", "1", 'P'));
  Bytes bytes;
  for (const auto& r : many) {
    const Bytes image = store_test::ImageOf(r);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  Write("invoices.db", bytes);
  PurgeWith(platform::MbResult::Yes, Range("01/01/93", "01/31/93"), platform::MbResult::Yes);
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Ready to delete 400 invoices.\nAre you sure?");
  EXPECT_EQ(LiveInvoices(), (std::vector<std::int16_t>{400}));  // the last in file order
}

TEST_F(Purge, TheBackupHoldsTheFilesAsTheyWere) {
  Write("scharges.db", Records({Charge(-2, 0, "std", 9.0f)}));
  std::map<std::string, Bytes> before;
  // Read before the purge, because the invoice and charge files differ afterwards.
  for (const char* name : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) before[name] = Read(name);
  PurgeWith(platform::MbResult::Yes, Range("00/00/00", "99/99/99", 602), platform::MbResult::Yes);
  // If nothing had been deleted, the files would still equal their copies and the comparison below
  // would prove little.
  ASSERT_TRUE(LiveInvoices().empty());
  const auto backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(backups[0].filename().string().starts_with("purge-"));
  // That is 6 characters for the prefix, 8 for the date, 1 for the dash and 6 for the time, 21 in
  // all. The digits depend on the clock, so only the length is checked.
  EXPECT_EQ(backups[0].filename().string().size(), std::string("purge-YYYYMMDD-HHMMSS").size());
  for (const auto& [name, bytes] : before) EXPECT_EQ(store_test::ReadFile(backups[0] / name), bytes) << name;
  EXPECT_EQ(store_test::ReadFile(backups[0] / "quorvan.ini"), Read("quorvan.ini")) << "with the settings";
  // A second purge in the same second still gets a folder of its own.
  SetUp();
  PurgeWith(platform::MbResult::Yes, Range("00/00/00", "99/99/99", 602), platform::MbResult::Yes);
  EXPECT_EQ(Backups().size(), 2u);
}

TEST_F(Purge, WithoutABackupNothingIsDeleted) {
  // A plain file under that name makes creating the folder fail even for root, whom missing write
  // permission would not stop.
  testsupport::WriteFile(home.File("backups"), "a file where the folder would go");
  const Bytes invoices = Read("invoices.db");
  PurgeWith(platform::MbResult::Yes, Range("00/00/00", "99/99/99", 602), platform::MbResult::Yes);
  EXPECT_EQ(Read("invoices.db"), invoices);
  ASSERT_EQ(seam::ShownBoxes().size(), 3u);
  const seam::ShownBox& told = seam::ShownBoxes()[2];
  EXPECT_TRUE(told.request.text.starts_with("No invoice was purged: the data files could not be copied to a backup folder first."))
      << told.request.text;
  // The system's own reason for the failure has to reach the user.
  EXPECT_NE(told.request.text.find("Not a directory"), std::string::npos) << told.request.text;
  EXPECT_EQ(told.request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(told.request.caption, "Quorvane");
}

// The purge is one change: when it cannot be written, no invoice goes, and
// that is told once.
TEST_F(Purge, DeletionsThatFailDeleteNothingAndAreToldOnce) {
  // Mounting needs rights that not every machine grants; an empty reason means it can be done.
  if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty())
    GTEST_SKIP() << "cannot mount file systems for this test (" << why << ")";
  testsupport::PrivateMounts mounts;
  main = app::CreateMainWindow();
  platform::ShowWindow(main);
  // Only invoices.db becomes read-only. The backup can still be written, so the failure falls on
  // the deletions and not on the step before them.
  ASSERT_EQ(mounts.MakeReadOnly(home.path() / "invoices.db"), "");
  PurgeWith(platform::MbResult::Yes, Range("01/01/93", "01/31/93"), platform::MbResult::Yes);
  // Invoices 0 and 4 both fail to go, yet only one box follows the warning and the confirmation.
  ASSERT_EQ(seam::ShownBoxes().size(), 3u);
  const seam::ShownBox& told = seam::ShownBoxes()[2];
  EXPECT_TRUE(told.request.text.starts_with("No invoice was purged: the 2 invoices could not be deleted.\n\nThe file " +
                                            home.File("invoices.db") + " could not be updated."))
      << told.request.text;
  EXPECT_EQ(told.request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(LiveInvoices(), (std::vector<std::int16_t>{0, 1, 2, 4}));
  mounts.UnmountAll();
}

}  // namespace
}  // namespace invoices_test
