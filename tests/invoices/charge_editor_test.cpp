// The charge editor: what it writes, the standard charges and the calculator.
#include "platform/programs.h"
#include "tests/invoices/invoice_fixture.h"

namespace invoices_test {
namespace {

using store::ChargeRecord;

// Gives each test one client and one unpaid-for-yet invoice on disk, the least that lets the list
// and the invoice editor open a charge editor. The tests act inside the dialogs through NewCharge
// and then read the record files back, so they check what was stored and not just what was shown.
class ChargeEditor : public InvoiceDialogs {
 protected:
  void SetUp() override {
    InvoiceDialogs::SetUp();
    Write("clients.db", Records({Client("Jo Smith", "Acme")}));
    Write("invoices.db", Records({Invoice(0, "12/25/93", "1")}));
  }
  void TearDown() override {
    // The calculator is a window of its own, found by its class, and closing the charge editor is
    // not relied on to end it. It goes before the base fixture is taken down, so that none is left
    // for the next test to find.
    if (platform::Window calc = platform::FindWindowByClass("SciCalc")) calc.Destroy();
    InvoiceDialogs::TearDown();
  }
  // Opens the charge editor for a new line of invoice 0; `act` is the user in it.
  void NewCharge(seam::DialogAction act) {
    // Both handlers are set before the list opens, because the clicks run the dialogs nested: 922
    // in the list opens the invoice editor, 907 there opens the charge editor, and each 905 closes
    // its dialog on the way back. When NewCharge returns, the act has run and the files can be
    // read.
    seam::OnDialog("EDITCHARGE", std::move(act));
    seam::OnDialog("EDITINVOICE", [](Window e) {
      seam::Click(e, 907);
      seam::Click(e, 905);
    });
    InInvoiceList([](Window d) {
      seam::Click(d, 922);
      seam::Click(d, 905);
    });
  }
  // Serves charges.db and scharges.db alike, as both hold ChargeRecords. The index in the result
  // is the record's place in the file.
  std::vector<ChargeRecord> All(const char* file) {
    std::vector<ChargeRecord> out;
    for (std::size_t i = 0; i < Count(file, ChargeRecord::kSize); ++i) out.push_back(At<ChargeRecord>(file, i));
    return out;
  }
};

TEST_F(ChargeEditor, OkWritesTheJoinedDescriptionOnlyWhenItHasTwoCharacters) {
  struct Case {
    std::string typed;
    std::string amount;
    bool written;
    std::string stored;
  };
  const std::vector<Case> cases{
      {"", "5", false, ""},
      {"x", "5", false, ""},
      {"ab", "12.5", true, "ab"},
      {"two\nlines", "7", true, "two lines"},
      {std::string(300, 'd'), "1", true, std::string(262, 'd')},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the count is 0 or 1 and charges[0] is the record of this
    // case.
    Write("charges.db", {});
    std::string opened;
    NewCharge([&](Window e) {
      // Read before anything is typed: a new charge starts at 0.00. That text is also why the
      // amount is cleared before typing.
      opened = e.ItemText(101, 20);
      // More than fits in the box can only be put there, as Apply does.
      if (c.typed.size() > 100) e.SetItemText(100, c.typed);
      else seam::Type(e, 100, c.typed);
      seam::ClearText(e, 101);
      seam::Type(e, 101, c.amount);
      seam::Click(e, 924);
    });
    EXPECT_EQ(opened, "0.00");
    const std::vector<ChargeRecord> charges = All("charges.db");
    // Nothing and a single x are both too short, even with a valid amount; two characters are
    // enough.
    ASSERT_EQ(charges.size(), c.written ? 1u : 0u) << c.typed;
    if (!c.written) continue;
    // The line break is stored as one space, and 300 characters are cut to 262.
    EXPECT_EQ(store::TextOf(charges[0].Description), c.stored);
    EXPECT_EQ(charges[0].InvoiceIndex, 0);
    EXPECT_EQ(charges[0].Position, 0);
  }
}

// Cancel writes nothing; the title bar's close asks first when something
// was typed, and its No writes nothing either.
TEST_F(ChargeEditor, CancelAndTheSystemCloseAnsweredNoWriteNothing) {
  Write("charges.db", {});
  NewCharge([](Window e) {
    seam::Type(e, 100, "typed");
    seam::Click(e, 912);
  });
  seam::AnswerMessageBox(platform::MbResult::No);
  NewCharge([](Window e) {
    seam::Type(e, 100, "typed");
    seam::SystemClose(e);
  });
  EXPECT_TRUE(Read("charges.db").empty());
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Save changes?");
}

TEST_F(ChargeEditor, OpensCollapsedAndStdShowsTheStandardCharges) {
  Write("scharges.db", {});
  platform::Size collapsed, expanded;
  bool enabledBefore = true, enabledAfter = false;
  int focus = 0;
  bool shownBefore = true, shownAfter = false;
  NewCharge([&](Window e) {
    collapsed = e.ClientSize();
    enabledBefore = e.IsItemEnabled(400) || e.IsItemEnabled(903) || e.IsItemEnabled(904);
    // The hidden part is hidden to screen readers too.
    shownBefore = seam::Accessible(e, 400).shown || seam::Accessible(e, 500).shown;
    seam::Click(e, 902);
    expanded = e.ClientSize();
    enabledAfter = e.IsItemEnabled(400) && e.IsItemEnabled(903) && e.IsItemEnabled(904);
    shownAfter = seam::Accessible(e, 400).shown && seam::Accessible(e, 500).shown;
    focus = e.FocusItem();
    seam::Click(e, 912);
  });
  EXPECT_FALSE(shownBefore);
  EXPECT_TRUE(shownAfter);
  const platform::Rect whole = platform::DialogUnitsToPixels(0, 0, 231, 171);
  EXPECT_EQ(collapsed, (platform::Size{whole.Width(), platform::DialogUnitsToPixels(0, 102, 0, 0).top}));
  EXPECT_EQ(expanded, (platform::Size{whole.Width(), whole.Height()}));
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(focus, 400);
}

TEST_F(ChargeEditor, StandardChargesAreSortedAppliedAndAdded) {
  // Invoice index -2 marks a standard charge. The records are out of order and in mixed case, so
  // sorting without regard to case gives alpha, Mid, Zeta.
  Write("scharges.db", Records({Charge(-2, 0, "Zeta visit", 30.0f), Charge(-2, 0, "alpha check", 12.5f),
                                Charge(-2, 0, "Mid\r\nsecond line", 1.0f)}));
  std::vector<std::string> items;
  std::vector<int> data;
  std::string label, labelAfterPick;
  std::vector<std::pair<std::string, std::string>> applied;
  std::vector<std::string> afterAdd;
  NewCharge([&](Window e) {
    seam::Click(e, 902);
    for (int i = 0; i < e.ListCount(400); ++i) {
      items.push_back(e.ListText(400, i));
      data.push_back(e.ListData(400, i));
    }
    label = e.ItemText(500, 50);
    // The selection goes by record, not by line: record 0 is Zeta visit, the last line, which is
    // why the label shows $30.00 at first.
    EXPECT_EQ(e.ListData(400, e.ListSelection(400)), 0);  // the first record's item
    // Picked at the keyboard: the next item beginning with 'a'.
    seam::OpenDropDown(e, 400);
    // Home goes to the top line, alpha check, and Return takes it; the label must follow the pick.
    seam::Keyboard(seam::kHome);
    seam::Keyboard(seam::kReturn);
    labelAfterPick = e.ItemText(500, 50);
    EXPECT_EQ(e.FocusItem(), 903);
    // Apply appends to what is already typed: nothing or one character is joined directly, two
    // characters get a space between. The amount is replaced each time.
    for (const char* before : {"", "x", "ab"}) {
      seam::ClearText(e, 100);
      seam::Type(e, 100, before);
      seam::Click(e, 903);
      applied.push_back({e.ItemText(100, 300), e.ItemText(101, 20)});
    }
    EXPECT_EQ(e.FocusItem(), 101);
    seam::ClearText(e, 100);
    seam::Type(e, 100, "new standard");
    seam::ClearText(e, 101);
    seam::Type(e, 101, "4.25");
    seam::Click(e, 904);
    seam::Click(e, 904);  // twice: two entries
    seam::ClearText(e, 100);
    seam::Type(e, 100, "y");
    seam::Click(e, 904);  // too short: nothing written
    for (int i = 0; i < e.ListCount(400); ++i) afterAdd.push_back(e.ListText(400, i).substr(0, 12));
    EXPECT_EQ(e.FocusItem(), 924);
    seam::Click(e, 912);
  });
  // Each item is filled with spaces to 60 characters, and only the first line of a description is
  // shown, so Mid stands without its second line.
  auto col = [](const char* text) {
    std::string s = text;
    s.resize(60, ' ');
    return s;
  };
  EXPECT_EQ(items, (std::vector<std::string>{col("alpha check"), col("Mid"), col("Zeta visit")}));
  // The item data is the record's index in scharges.db: alpha check is record 1, Mid 2 and Zeta
  // visit 0.
  EXPECT_EQ(data, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(label, "Charge amount: $30.00");
  EXPECT_EQ(labelAfterPick, "Charge amount: $12.50");
  EXPECT_EQ(applied, (std::vector<std::pair<std::string, std::string>>{
                         {"alpha check", "12.50"}, {"xalpha check", "12.50"}, {"ab alpha check", "12.50"}}));
  EXPECT_EQ(afterAdd, (std::vector<std::string>{"alpha check ", "Mid         ", "new standard", "new standard",
                                                "Zeta visit  "}));
  const std::vector<ChargeRecord> standards = All("scharges.db");
  // Three from the start and two added, behind the old ones; the single y added none.
  ASSERT_EQ(standards.size(), 5u);
  for (std::size_t i : {3u, 4u}) {
    EXPECT_EQ(store::TextOf(standards[i].Description), "new standard");
    // 4.25 has an exact binary form, so the floats can be compared for equality.
    EXPECT_EQ(standards[i].Amount, 4.25f);
    EXPECT_EQ(standards[i].InvoiceIndex, -2);
    EXPECT_EQ(standards[i].Position, 0);
  }
  EXPECT_TRUE(Read("charges.db").empty());  // Cancel: the charge itself not written
}

TEST_F(ChargeEditor, TheCalculatorsDisplayReachesTheAmountOnTheNextTick) {
  Write("charges.db", {});
  std::string display, amount;
  NewCharge([&](Window e) {
    seam::Click(e, 901);
    Window calc = platform::FindWindowByClass("SciCalc");
    // A failed ASSERT leaves only this lambda; the dialogs still close and the checks after
    // NewCharge still run.
    ASSERT_TRUE(calc);
    calc.PostCommand(306);  // what a starter posts: accepted, nothing changes
    // A posted command waits in the queue; it is handled here, before the first key, so that it
    // could not disturb the sum later.
    seam::ProcessEvents();
    // 12.5 * 3 = by the keyboard, then 0.5 more with the mouse.
    for (int key : {'1', '2', '.', '5', '*', '3', '='}) seam::Key(calc, key);
    // The keys leave 37.5, and adding .5 gives the 38 expected below.
    seam::Click(calc, 512);  // +
    seam::Click(calc, 510);  // .
    seam::Click(calc, 505);  // 5
    seam::Click(calc, 516);  // =
    display = calc.ItemText(414, 20);
    // Typed after the sum, so the 38 read below can only have come from the tick, which replaces
    // what the user typed.
    seam::Type(e, 101, "99");
    seam::FireTimer(e, 0);
    amount = e.ItemText(101, 20);
    seam::Click(e, 924);
  });
  EXPECT_EQ(display, "38");
  EXPECT_EQ(amount, "38");
  ASSERT_EQ(All("charges.db").size(), 0u);  // no description: nothing written
}

// Amounts as a person types them, through the real amount box: each is
// stored as meant, and a text that is no amount is named in a message,
// with the focus back in the box, and nothing is written.
TEST_F(ChargeEditor, AmountsAreReadAsTypedAndATextThatIsNoAmountIsNamed) {
  struct Case {
    const char* typed;
    bool isAmount;
    float stored;
  };
  const Case cases[] = {
      {"12,450.00", true, 12450.0f}, {"$12450.00", true, 12450.0f}, {"3,75", true, 3.75f},
      {"1.234,50", true, 1234.5f},   {" 227.50 ", true, 227.5f},     {"", true, 0.0f},
      {"abc", false, 0.0f},          {"12.50x", false, 0.0f},        {"1,2,3", false, 0.0f},
  };
  for (const Case& c : cases) {
    Write("charges.db", {});
    seam::Enable();
    int focusAfterOk = 0;
    bool openAfterOk = false;
    NewCharge([&](Window e) {
      seam::Type(e, 100, "Consulting");
      seam::ClearText(e, 101);
      seam::Type(e, 101, c.typed);
      seam::Click(e, 924);
      openAfterOk = e.IsShown();
      focusAfterOk = e.FocusItem();
      if (openAfterOk) seam::Click(e, 912);
    });
    const std::vector<ChargeRecord> charges = All("charges.db");
    const std::vector<seam::ShownBox>& boxes = seam::ShownBoxes();
    if (c.isAmount) {
      EXPECT_TRUE(boxes.empty()) << c.typed;
      ASSERT_EQ(charges.size(), 1u) << c.typed;
      EXPECT_EQ(charges[0].Amount, c.stored) << c.typed;
      continue;
    }
    EXPECT_TRUE(charges.empty()) << c.typed;
    EXPECT_TRUE(openAfterOk) << c.typed;
    EXPECT_EQ(focusAfterOk, 101) << c.typed;
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_NE(boxes[0].request.text.find(std::string("\"") + c.typed + "\" is not an amount"), std::string::npos)
        << boxes[0].request.text;
  }
}

// Add to the standard list reads the amount the same way: a text that is
// no amount adds nothing.
TEST_F(ChargeEditor, AddReadsTheAmountAsOkDoes) {
  Write("scharges.db", {});
  for (const char* typed : {"1,250.00", "twelve"}) {
    NewCharge([&](Window e) {
      seam::Click(e, 902);
      seam::Type(e, 100, typed);
      seam::ClearText(e, 101);
      seam::Type(e, 101, typed);
      seam::Click(e, 904);
      seam::Click(e, 912);
    });
  }
  const std::vector<ChargeRecord> standards = All("scharges.db");
  ASSERT_EQ(standards.size(), 1u);
  EXPECT_EQ(store::TextOf(standards[0].Description), "1,250.00");
  EXPECT_EQ(standards[0].Amount, 1250.0f);
}

// The calculator starts with the amount in the box, so that the poll
// leaves the box as it was until a result comes; it opens beside the
// dialog, not over it.
TEST_F(ChargeEditor, TheCalculatorStartsWithTheAmountBesideTheDialog) {
  Write("charges.db", {});
  std::string display, afterTick, afterResult;
  platform::Rect dialog, calculator;
  NewCharge([&](Window e) {
    seam::ClearText(e, 101);
    seam::Type(e, 101, "227.50");
    seam::Click(e, 901);
    Window calc = platform::FindWindowByClass("SciCalc");
    ASSERT_TRUE(calc);
    seam::ProcessEvents();
    display = calc.ItemText(414, 20);
    dialog = e.OuterRect();
    calculator = calc.OuterRect();
    seam::FireTimer(e, 0);
    afterTick = e.ItemText(101, 20);
    for (int key : {'*', '2', '='}) seam::Key(calc, key);
    seam::FireTimer(e, 0);
    afterResult = e.ItemText(101, 20);
    seam::Click(e, 912);
  });
  EXPECT_EQ(display, "227.5");
  EXPECT_EQ(afterTick, "227.50");  // the same amount: the box as typed
  EXPECT_EQ(afterResult, "455");
  const bool right = calculator.left >= dialog.right, left = calculator.right <= dialog.left;
  EXPECT_TRUE(right || left) << "calculator " << calculator.left << ".." << calculator.right << ", dialog "
                             << dialog.left << ".." << dialog.right;
  EXPECT_LT(calculator.top, dialog.bottom);
}

}  // namespace
}  // namespace invoices_test
