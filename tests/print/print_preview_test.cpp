// The print preview opened as the invoice dialogs open it, used as a user
// would, on a machine whose CUPS has no default printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/test_seam.h"
#include "print/print_preview.h"
#include "services/program_state.h"
#include "tests/print/invoice_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

// Plays a user in the print preview through the test seam. Scripts for the dialogs and answers for
// the message boxes are queued first, print::OpenPrintPreview then runs against them, and the
// seam's records of boxes and dialogs are checked once it returns. The fixture gives every dialog
// test the same invoice in services::CurrentInvoice and a CUPS address with no server behind it,
// so a real attempt to print must end in an error box. The copy-count table needs no dialog at
// all.
constexpr int kCopies = 101;

class PrintPreview : public print_test::InvoiceFiles {
 protected:
  // The base runs first because the paths below come from its home directory. The last argument of
  // setenv replaces a value already in the environment, so the tests do not reach the CUPS of the
  // machine they run on.
  void SetUp() override {
    InvoiceFiles::SetUp();
    // A CUPS that is not there: no default printer.
    ::setenv("CUPS_SERVER", home.File("no-cups.sock").c_str(), 1);
    ::setenv("CUPS_SERVERROOT", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
    services::CurrentInvoice = Invoice("Pay within 30 days");
  }
};

TEST(CopyCount, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int copies;
  };
  // Blanks and a sign may lead, and reading stops at the first character that is no digit: "2x"
  // gives 2, but "x2" and "- 2" give 0. 65537 is 65536 + 1, so sixteen bits keep 1.
  const Case cases[] = {{"1", 1},   {"3", 3},   {" 2", 2},  {"\t2", 2}, {"2x", 2},       {"+4", 4},
                        {"", 0},    {"0", 0},   {"-2", -2}, {"abc", 0}, {"x2", 0},       {"- 2", 0},
                        {"65537", 1}};  // a 16-bit count
  for (const Case& c : cases) EXPECT_EQ(print::CopyCount(c.text), c.copies) << c.text;
}

TEST_F(PrintPreview, OpensWithOneCopyInTheFocusedCopiesBox) {
  std::string copies, copiesName;
  seam::AccessibleInfo picture;
  int focus = 0;
  // The script runs inside OpenPrintPreview and fills the locals by reference. It has to end with
  // a click on 912, Cancel, so that the call returns and the values can be checked.
  seam::OnDialog("PRINTPREV", [&](Window d) {
    copies = d.ItemText(kCopies, 10);
    focus = d.FocusItem();
    picture = seam::Accessible(d, 100);
    copiesName = seam::Accessible(d, kCopies).name;
    seam::Click(d, 912);
  });
  print::OpenPrintPreview(Window());
  EXPECT_EQ(copies, "1");
  EXPECT_EQ(focus, kCopies);
  // What a screen reader hears of the preview and the copies box.
  EXPECT_EQ(picture.role, "picture");
  // The picture reads as what the page shows.
  EXPECT_EQ(picture.name.rfind("Invoice #", 0), 0u) << picture.name;
  EXPECT_EQ(picture.name, picture.description);
  EXPECT_EQ(copiesName, "Copies");
}

TEST_F(PrintPreview, CancelAndCloseNeitherPrintNorAsk) {
  // Three scripts are queued under one template name, one for each of the three openings in the
  // loop below.
  seam::OnDialog("PRINTPREV", [](Window d) { seam::Click(d, 912); });
  seam::OnDialog("PRINTPREV", [](Window d) { seam::SystemClose(d); });
  seam::OnDialog("PRINTPREV", [](Window d) {
    // Enter and Esc are not the dialog's commands.
    seam::Key(d, seam::kEscape);
    seam::Key(d, seam::kReturn);
    // Delivers what the two keys may have queued, so that IsShown is asked after they have had
    // their effect.
    seam::ProcessEvents();
    EXPECT_TRUE(d.IsShown());
    seam::Click(d, 912);
  });
  for (int i = 0; i < 3; ++i) print::OpenPrintPreview(Window());
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(PrintPreview, NoCopiesPrintsNothingAndStillOffersTheEnvelope) {
  for (const char* copies : {"", "0", "-2", "abc"}) {
    SCOPED_TRACE(copies);
    // Starts each round with empty records. Without it the boxes of earlier rounds would add up
    // and the count of one below would fail.
    seam::Enable();
    seam::OnDialog("PRINTPREV", [&](Window d) {
      // The box opens with "1", which has to go before the text under test is typed.
      seam::ClearText(d, kCopies);
      seam::Type(d, kCopies, copies);
      seam::Click(d, 906);
    });
    seam::AnswerMessageBox(platform::MbResult::No);
    print::OpenPrintPreview(Window());
    // One box alone also shows that the printer was not tried: with no default printer that would
    // have put an error box before the question.
    ASSERT_EQ(seam::ShownBoxes().size(), 1u);
    const platform::MessageBoxRequest& ask = seam::ShownBoxes()[0].request;
    EXPECT_EQ(ask.text, "Print an envelope for this client?");
    EXPECT_EQ(ask.caption, "Quorvane");
    EXPECT_EQ(ask.icon, platform::MbIcon::Question);
    EXPECT_EQ(ask.buttons, platform::MbButtons::YesNo);
    EXPECT_EQ(ask.defaultButton, 1);
    EXPECT_TRUE(seam::UnhandledDialogs().empty());
  }
}

TEST_F(PrintPreview, NoDefaultPrinterIsOnePrinterErrorThenTheEnvelopeQuestion) {
  seam::OnDialog("PRINTPREV", [](Window d) {
    seam::ClearText(d, kCopies);
    seam::Type(d, kCopies, "3");
    seam::Click(d, 906);
  });
  // Answers are used in the order the boxes appear: Ok for the printer error, then Yes for the
  // envelope question.
  seam::AnswerMessageBox(platform::MbResult::Ok);
  seam::AnswerMessageBox(platform::MbResult::Yes);
  seam::OnDialog("PRINTENVELOPE", [](Window e) { seam::Click(e, 100); });
  // The two client numbers differ on purpose. Only if the preview hands over the invoice's client
  // does the 5 become 0.
  services::CurrentInvoice.ClientNumber = 0;
  services::EnvelopeClient = 5;
  print::OpenPrintPreview(Window());
  // Three copies were asked for, yet only one of the three boxes is about the report of a failed
  // print: the error is not repeated for each copy.
  ASSERT_EQ(seam::ShownBoxes().size(), 3u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Printer error!");
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(seam::ShownBoxes()[0].ownerTemplate, "PRINTPREV");
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Print an envelope for this client?");
  EXPECT_EQ(seam::ShownBoxes()[2].request.text, "Envelope printing error!");
  EXPECT_EQ(seam::ShownBoxes()[2].request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(services::EnvelopeClient, 0);  // the invoice's client
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"PRINTPREV", "PRINTENVELOPE"}));
}

TEST_F(PrintPreview, EnvelopeBoxStartsCheckedOnlyForPlainEnvelopes) {
  struct Case {
    const char* setting;  // nullptr: no key
    bool checked;
  };
  // The row without a key has to come first, since a setting once written stays for the rounds
  // after it.
  for (const Case& c : {Case{nullptr, false}, Case{"1", false}, Case{"0", true}}) {
    if (c.setting) WriteSetting("PrePrintedEnvelopes", c.setting);
    seam::Enable();
    // Starts as the opposite of what is expected, so the check fails if the envelope dialog never
    // opens.
    bool checked = !c.checked;
    // With the copies cleared nothing is printed, so the envelope question is the only box, which
    // the count at the end relies on.
    seam::OnDialog("PRINTPREV", [](Window d) {
      seam::ClearText(d, kCopies);
      seam::Click(d, 906);
    });
    seam::AnswerMessageBox(platform::MbResult::Yes);
    seam::OnDialog("PRINTENVELOPE", [&](Window e) {
      checked = e.IsItemChecked(200);
      seam::Click(e, 101);  // Cancel prints nothing and shows nothing
    });
    print::OpenPrintPreview(Window());
    EXPECT_EQ(checked, c.checked) << (c.setting ? c.setting : "missing");
    EXPECT_EQ(seam::ShownBoxes().size(), 1u);
  }
}

TEST_F(PrintPreview, TheFrameShowsTheInvoiceAsItIsAtEachPaint) {
  WriteCharges({{"Design work", 120.0f}});
  testsupport::TempDir shots;
  seam::OnDialog("PRINTPREV", [&](Window d) {
    // Two grabs with the same charges must match, so that a difference in the third can only come
    // from the charge written in between. The open preview is not told of that change.
    ASSERT_TRUE(seam::Grab(d, shots.File("a.png")));
    ASSERT_TRUE(seam::Grab(d, shots.File("b.png")));
    WriteCharges({{"Design work", 120.0f}, {"Travel", 35.5f}});
    ASSERT_TRUE(seam::Grab(d, shots.File("c.png")));
    seam::Click(d, 912);
  });
  print::OpenPrintPreview(Window());
  const std::string a = testsupport::ReadFile(shots.File("a.png"));
  // Two files that could not be read might compare equal, so the first must hold something.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, testsupport::ReadFile(shots.File("b.png")));
  EXPECT_NE(a, testsupport::ReadFile(shots.File("c.png")));
}

}  // namespace
