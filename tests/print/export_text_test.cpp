// The invoice text export: its bytes, and the file name dialog behind the
// invoice list's Export.
#include <filesystem>

#include "print/export_text.h"
#include "print/get_file_name.h"
#include "services/program_state.h"
#include "tests/invoices/invoice_fixture.h"

namespace {

using namespace invoices_test;

// As wide as a charge line: a description column of 55 and an amount column of 15, such as six
// blanks and "$  120.00".
const std::string kRule(70, '-');

// The lines, each ended by CR LF.
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Fills a description up to its column. The text must not be longer than `width`: the subtraction
// is unsigned and would wrap to a huge count, at which std::string throws.
std::string Pad(const std::string& text, std::size_t width = 55) {
  return text + std::string(width - text.size(), ' ');
}

// The program started from the folder `work`: a name typed without a folder
// is a file there.
class Export : public InvoiceDialogs {
 protected:
  // The order matters. The old folder is noted before it is left, and the settings and clients are
  // written before the main window is created, because start-up opens the books. Invoices and
  // charges are written later, by each test for itself.
  void SetUp() override {
    startedIn = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    InvoiceDialogs::SetUp();
    // CompanyLine3 has a single character and is expected nowhere in the output; Header() lists
    // just the first two company lines.
    testsupport::WriteFile(home.File("quorvan.ini"),
                           "[Quorvane]\r\nCompanyLine1=Quorvane Test Co\r\nCompanyLine2=1 Main St\r\n"
                           "CompanyLine3=X\r\nNoteLine=Thank you\r\n");
    // Client 0 has a company and a contact but no second address line; client 1 has no company but
    // a second address line. Between them they cover both forms of the "Bill To" block. The tests
    // refer to them by their position in clients.db.
    store::ClientRecord acme = Client("Jo Smith", "Acme Tool Supply");
    store::SetText(acme.Address1, "12 Elm Road");
    store::SetText(acme.City, "Springfield");
    store::SetText(acme.State, "IL");
    store::SetText(acme.Zip, "62701");
    store::ClientRecord bo = Client("Bo Bell", "");
    store::SetText(bo.Address1, "3 Oak Lane");
    store::SetText(bo.Address2, "Suite 4");
    store::SetText(bo.City, "Peoria");
    store::SetText(bo.State, "IL");
    store::SetText(bo.Zip, "61602");
    Write("clients.db", Records({acme, bo}));
    main = app::CreateMainWindow();  // start-up opens the books of the data home
    platform::ShowWindow(main);
  }
  // The working folder belongs to the whole process, so it is set back here, while `work` still
  // exists; otherwise later tests would start in this test's temporary folder.
  void TearDown() override {
    InvoiceDialogs::TearDown();
    std::filesystem::current_path(startedIn);
  }
  testsupport::TempDir work;
  std::filesystem::path startedIn;
  void Invoices(std::initializer_list<store::InvoiceRecord> invoices) { Write("invoices.db", Records(invoices)); }
  // Writes the record images one after another with nothing between them. An empty vector leaves
  // an empty file, which is how a test gets an invoice without charges.
  void Charges(const std::vector<store::ChargeRecord>& charges) {
    Bytes bytes;
    for (const auto& c : charges) {
      const Bytes image = store_test::ImageOf(c);
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    Write("charges.db", bytes);
  }
  // Builds the export straight from the stored invoice, without dialog or output file. The tests
  // of the layout use it alone; the dialog tests use it as the bytes the written file must have.
  std::string TextOf(std::int16_t index) {
    store::InvoiceRecord invoice = At<store::InvoiceRecord>("invoices.db", index);
    return print::InvoiceExportText(services::WindowBooks, invoice);
  }
  // Export from the invoice list with `act` as the user in the file name dialog.
  void ExportFirst(seam::DialogAction act) {
    seam::OnDialog("GETFILENAME", std::move(act));
    InInvoiceList([](Window d) {
      seam::Click(d, 916);
      seam::Click(d, 905);
    });
  }
  // The text from the top down to the first charge. Number and date are fixed, so it fits only
  // invoices made with "00000042" and "12/25/93".
  static std::string Header(const std::string& clientBlock) {
    return CrLf({"Invoice #00000042", "Date: 12/25/93", "", "Quorvane Test Co", "1 Main St", "", "Bill To:",
                  "--------"}) +
           clientBlock + CrLf({"", "Thank you", kRule, ""});
  }
  // With a company present, it heads the block and the person moves to the attention line at the
  // end. The empty second address line takes no room.
  const std::string acmeBlock = CrLf({"Acme Tool Supply", "12 Elm Road", "Springfield, IL  62701", "Attention: Jo Smith"});
};

// The charges are stored in reverse and come out by their second number, 0 before 1. A charge of
// zero shows its description padded to the column but no amount, and an empty line follows each
// charge.
TEST_F(Export, HeaderChargesTotalAndNotesByteForByte) {
  store::InvoiceRecord invoice = Invoice(0, "12/25/93", "00000042");
  store::SetText(invoice.PrintedNotes, "Pay by\r\nFriday");
  Invoices({invoice});
  Charges({Charge(0, 1, "Free sample", 0.0f), Charge(0, 0, "Consulting", 120.0f)});
  EXPECT_EQ(TextOf(0), Header(acmeBlock) + CrLf({Pad("Consulting") + "      $  120.00", "", Pad("Free sample"), "",
                                                  kRule, Pad("Total") + "      $  120.00", "", kRule, "", "Note:",
                                                  "Pay by\r\nFriday"}));
}

// Without charges the closing rule follows the header directly and the total is still printed, as
// 0.00. Without notes the text ends at the total.
TEST_F(Export, AClientWithoutCompanyIsBilledByNameWithoutAttention) {
  Invoices({Invoice(1, "12/25/93", "00000042")});
  Charges({});
  EXPECT_EQ(TextOf(0), Header(CrLf({"Bo Bell", "3 Oak Lane", "Suite 4", "Peoria, IL  61602"})) +
                           CrLf({kRule, Pad("Total") + "      $    0.00"}));
}

// The 120 letters come out as 52, 52 and 16, with a hyphen after each cut. Later lines start two
// blanks in, so the amount on the last one has four blanks before its "$" instead of six, and the
// amounts stay in one column.
TEST_F(Export, ALongWordIsCutWithHyphensAndLaterLinesAreIndented) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  const std::string word(120, 'W');
  Charges({Charge(0, 0, word.c_str(), 7.5f)});
  EXPECT_EQ(TextOf(0), Header(acmeBlock) + CrLf({Pad(std::string(52, 'W') + "-"),
                                                  "  " + Pad(std::string(52, 'W') + "-"),
                                                  "  " + Pad(std::string(16, 'W')) + "    $    7.50", "", kRule,
                                                  Pad("Total") + "      $    7.50"}));
}

// 21 one-line charges and a two-line one make 45 lines with the last charge.
std::vector<store::ChargeRecord> FullFirstPage(const std::string& last) {
  // Each one-line charge takes two lines with the empty line after it, so 21 of them take 42; the
  // last charge adds two lines and its empty line. The charges sum to 23.00 when the last one is
  // 2.00.
  std::vector<store::ChargeRecord> charges;
  for (int i = 0; i < 21; ++i) charges.push_back(Charge(0, static_cast<std::int16_t>(i), ("Item " + std::to_string(i)).c_str(), 1.0f));
  charges.push_back(Charge(0, 21, last.c_str(), 2.0f));
  return charges;
}

// The expected text for the "Item" charges built with the same numbering and an amount of 1.00;
// two lines for each.
std::string OneLineCharges(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += CrLf({Pad("Item " + std::to_string(i)) + "      $    1.00", ""});
  return out;
}

TEST_F(Export, FortyFiveLinesWithTheLastChargeBreakNoPage) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  // The cut falls at the blank, which is dropped, and no hyphen is added: 50 letters on the first
  // line, 20 on the second.
  const std::string two = std::string(50, 'a') + " " + std::string(20, 'b');  // breaks at the blank
  Charges(FullFirstPage(two));
  EXPECT_EQ(TextOf(0), Header(acmeBlock) + OneLineCharges(21) +
                           CrLf({Pad(std::string(50, 'a')), "  " + Pad(std::string(20, 'b')) + "    $    2.00", "",
                                  kRule, Pad("Total") + "      $   23.00"}));
}

TEST_F(Export, APageFullInTheMiddleOfADescriptionBreaksThereWhenAChargeFollows) {
  Invoices({Invoice(0, "1/2/93", "00000042")});
  // 22 one-line charges fill 44 lines; the next one's first line is the 45th.
  std::vector<store::ChargeRecord> charges;
  for (int i = 0; i < 22; ++i) charges.push_back(Charge(0, static_cast<std::int16_t>(i), ("Item " + std::to_string(i)).c_str(), 1.0f));
  // This description takes three lines. The page break falls after the first, and the other two go
  // on under the heading of page 2, still indented. The amount waits for the last line.
  const std::string three = std::string(50, 'a') + " " + std::string(50, 'b') + " " + std::string(20, 'c');
  charges.push_back(Charge(0, 22, three.c_str(), 3.0f));
  charges.push_back(Charge(0, 23, "After", 0.0f));
  Charges(charges);
  const std::string text = TextOf(0);
  // Just the end of the text is compared, since the date differs from the one in Header(). The
  // heading of page 2 fills the date with zeros to eight characters, so 1/2/93 reads 001/2/93. The
  // total is 22 + 3 + 0 = 25.00.
  const std::string expectedCharges =
      OneLineCharges(22) +
      CrLf({Pad(std::string(50, 'a')), "", "(continued on next page)", "\f", "Invoice #00000042 (continued)",
             "001/2/93  Page 2", kRule, "", "  " + Pad(std::string(50, 'b')),
             "  " + Pad(std::string(20, 'c')) + "    $    3.00", "", Pad("After"), "", kRule,
             Pad("Total") + "      $   25.00"});
  ASSERT_TRUE(text.ends_with(expectedCharges)) << text;
}

TEST_F(Export, NotesOfSeventyFitOneLineLongerOnesAreCutAtBlanks) {
  // The line break counts as two characters: 35 + 2 + 33 = 70, which goes out unchanged. The
  // longer note has 60 + 1 + 30 = 91 and is cut at its blank. A note of one character brings no
  // "Note:" part at all, which the empty `lines` stands for.
  const std::string seventy = std::string(35, 'n') + "\r\n" + std::string(33, 'm');  // 70 with the line break
  const std::string longer = std::string(60, 'x') + " " + std::string(30, 'y');
  for (const auto& [notes, lines] : {std::pair{seventy, CrLf({seventy})},
                                     std::pair{longer, CrLf({std::string(60, 'x'), std::string(30, 'y')})},
                                     std::pair{std::string("N"), std::string()}}) {
    store::InvoiceRecord invoice = Invoice(0, "12/25/93", "00000042");
    store::SetText(invoice.PrintedNotes, notes);
    Invoices({invoice});
    Charges({});
    const std::string closing = CrLf({kRule, Pad("Total") + "      $    0.00"});
    EXPECT_EQ(TextOf(0), Header(acmeBlock) + closing + (lines.empty() ? "" : CrLf({"", kRule, "", "Note:"}) + lines))
        << notes;
  }
}

// A dot anywhere in the typed path counts, even in a folder's name, so "my.dir/inv" stays without
// an ending. An empty name becomes ".txt".
TEST(ExportName, DotlessNamesGetTxt) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"invoice1", "invoice1.txt"}, {"report.doc", "report.doc"}, {"my.dir/inv", "my.dir/inv"},
               {"", ".txt"}, {"a/b", "a/b.txt"}};
  for (const auto& c : cases) EXPECT_EQ(print::ExportNameOf(c.typed), c.saved) << c.typed;
}

TEST_F(Export, TheListExportsTheSelectedInvoiceReplacingAFileOfThatName) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  Charges({Charge(0, 0, "Consulting", 120.0f)});
  const std::string expected = TextOf(0);
  // The old file is much longer than the export, so remains of it would show if it were
  // overwritten without being emptied first.
  testsupport::WriteFile(work.File("invoice1.txt"), std::string(5000, 'z'));
  ExportFirst([](Window d) {
    seam::Type(d, 200, "invoice1");
    seam::Key(d, seam::kReturn);  // Enter is OK
  });
  EXPECT_EQ(testsupport::ReadFile(work.File("invoice1.txt")), expected);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "invoice1.txt"));  // not the data home
  EXPECT_EQ(services::ExportFileName, "invoice1.txt");
  // The message after writing tells where the file went, whole.
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "The invoice was exported to\n" + work.File("invoice1.txt"));
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Information);

  std::filesystem::create_directory(work.path() / "my.dir");
  ExportFirst([](Window d) {
    EXPECT_EQ(d.ItemText(200, 100), "");  // every opening starts empty
    // The typed path goes through ".." and the message is expected to show it resolved. The dotted
    // folder also keeps ".txt" from being added.
    seam::Type(d, 200, "my.dir/../my.dir/inv");
    seam::Click(d, 100);
  });
  EXPECT_EQ(testsupport::ReadFile(work.File("my.dir/inv")), expected);
  // The box of the first export is still in the record, so the last one is looked at.
  EXPECT_EQ(seam::ShownBoxes().back().request.text, "The invoice was exported to\n" + work.File("my.dir/inv"));
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(Export, EscDoesNothingAndCancelWritesNothing) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  // A known earlier name, so that the check after Cancel shows the remembered name was left alone.
  services::ExportFileName = "before.txt";
  bool openAfterEsc = false;
  ExportFirst([&](Window d) {
    seam::Type(d, 200, "never");
    seam::Key(d, seam::kEscape);
    openAfterEsc = d.IsShown();
    seam::Click(d, 101);
  });
  EXPECT_TRUE(openAfterEsc);
  EXPECT_FALSE(std::filesystem::exists(work.path() / "never.txt"));
  EXPECT_EQ(services::ExportFileName, "before.txt");
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(Export, AFileThatCannotBeOpenedOrWrittenIsTold) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  // On Linux /dev/full can be opened, but writing to it fails with "no space left". That reaches
  // the message for a failed write, while the missing folder in the other case already fails at
  // opening.
  std::filesystem::create_symlink("/dev/full", work.path() / "full.txt");  // every write: no space left
  const struct {
    const char* name;
    const char* text;
    platform::MbIcon icon;
  } cases[] = {
      {"no-such-folder/inv.txt", "Error opening export file", platform::MbIcon::None},
      {"full.txt", "The export to full.txt is incomplete: the file could not be written whole.\n\nNo space left on device.",
       platform::MbIcon::Stop},
  };
  for (const auto& c : cases) {
    // Begins the record of boxes anew for each case, which the count of exactly one box below
    // relies on.
    seam::Enable();
    ExportFirst([&](Window d) {
      seam::Type(d, 200, c.name);
      seam::Click(d, 100);
    });
    ASSERT_EQ(seam::ShownBoxes().size(), 1u) << c.name;
    const seam::ShownBox& box = seam::ShownBoxes()[0];
    EXPECT_EQ(box.request.text, c.text);
    EXPECT_EQ(box.request.caption, "Quorvane");
    EXPECT_EQ(box.request.icon, c.icon);
    EXPECT_EQ(box.request.buttons, platform::MbButtons::Ok);
    EXPECT_EQ(box.ownerTemplate, "");  // the main window's
  }
}

// A name that reaches a data file, the settings file or a lock, however it
// is spelled, is refused with a box naming the file; nothing is written.
TEST_F(Export, TheBooksOwnFilesAreNeverReplaced) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  testsupport::TempDir elsewhere;
  std::filesystem::create_symlink(home.path() / "charges.db", elsewhere.path() / "link.txt");
  const std::string h = home.path().string() + "/";
  // The message repeats the path as typed, "sub/.." included, though this test makes no such
  // folder. For the link it also names the file behind it. The lock and the journal are refused by
  // name, whether or not they exist at that moment.
  const struct {
    std::string typed;
    std::string said;  // after "The invoice was not exported: "
  } cases[] = {
      {h + "clients.db", h + "clients.db is the client file"},
      {h + "sub/../invoices.db", h + "sub/../invoices.db is the invoice file"},
      {h + "quorvan.ini", h + "quorvan.ini is the settings file"},
      {h + "quorvane.lock", h + "quorvane.lock is the lock of the data home"},
      {h + "clients.db.journal", h + "clients.db.journal is the journal"},
      {elsewhere.File("link.txt"), elsewhere.File("link.txt") + " is the charge file " + h + "charges.db"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read again in each round before the export, so that a changed file is blamed on the name
    // that changed it.
    const auto before = Read("charges.db"), clients = Read("clients.db"), invoices = Read("invoices.db");
    const std::string settings = testsupport::ReadFile(home.File("quorvan.ini"));
    seam::Enable();
    ExportFirst([&](Window d) {
      seam::Type(d, 200, c.typed);
      seam::Click(d, 100);
    });
    ASSERT_EQ(seam::ShownBoxes().size(), 1u);
    EXPECT_EQ(seam::ShownBoxes()[0].request.text,
              "The invoice was not exported: " + c.said + ": an output there would overwrite it, so nothing was written.");
    EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
    EXPECT_EQ(Read("charges.db"), before);
    EXPECT_EQ(Read("clients.db"), clients);
    EXPECT_EQ(Read("invoices.db"), invoices);
    EXPECT_EQ(testsupport::ReadFile(home.File("quorvan.ini")), settings);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "quorvane.lock"));
  }
}

// The limit applies to the name with its ending: 140 + 4 = 144 is refused, 139 + 4 = 143 is
// accepted. The refusal belongs to the name dialog, which stays open with the typed text, so one
// Backspace is enough to go on.
TEST_F(Export, ANameWithNoRoomForTxtIsRefusedAndTheDialogStays) {
  Invoices({Invoice(0, "12/25/93", "00000042")});
  bool openAfterRefusal = false;
  ExportFirst([&](Window d) {
    seam::Type(d, 200, std::string(140, 'n'));
    seam::Click(d, 100);
    openAfterRefusal = d.IsShown();
    seam::Key(d, seam::kBackspace);  // 139 and ".txt" make 143
    seam::Click(d, 100);
  });
  EXPECT_TRUE(openAfterRefusal);
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);  // the refusal, then where the file went
  EXPECT_EQ(seam::ShownBoxes()[1].request.icon, platform::MbIcon::Information);
  EXPECT_EQ(seam::ShownBoxes()[0].ownerTemplate, "GETFILENAME");
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(services::ExportFileName, std::string(139, 'n') + ".txt");
  EXPECT_TRUE(std::filesystem::exists(work.path() / services::ExportFileName));
}

// The same two clicks as in ExportFirst(), but with no invoice in the list the file name dialog
// must not come up.
TEST_F(Export, AnEmptyListExportsNothing) {
  Invoices({});
  InInvoiceList([](Window d) {
    seam::Click(d, 916);
    seam::Click(d, 905);
  });
  for (const std::string& name : seam::OpenedDialogs()) EXPECT_NE(name, "GETFILENAME");
}

}  // namespace
