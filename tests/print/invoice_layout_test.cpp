// The invoice page drawn on the recording device context: where each text
// and rule stands, on which page, printed and previewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/recording_dc.h"
#include "platform/test_seam.h"
#include "print/load_and_draw.h"
#include "tests/print/invoice_fixture.h"

namespace {

namespace seam = platform::seam;
using print::InvoiceSurface;
using print_test::Charge;
using print_test::Client;
using print_test::OneLineCharges;

// A Letter page at 300 dots per inch less a quarter inch all round:
// U 57, K 30, F 52, T 24, S 76, P 69.
constexpr int kW = 2400;
constexpr int kH = 3150;
constexpr int kPitch = 69;
constexpr int kGap = 52;  // between charges
// The recording device measures every character 8 units wide, so the date
// "12/25/93" is 64 wide: on the first page it stands at 2400 - 120 - 10 - 64.
constexpr int kDateX = 2206;
// A continuation page sets the date without the further 10: 2400 - 120 - 64 = 2216. Its page
// number starts at the same x.
constexpr int kContinuedDateX = 2216;

// One TextOut call and the page it fell on. The font is the one recorded with that call, which is
// how the tests tell a charge line (Courier New, weight 400) from the total (weight 700).
struct Drawn {
  int page;
  int x, y;
  std::string text;
  platform::FontDesc font;
};

// A line from (x1, y1) to (x2, y2). Equality takes in the page, so a rule at the right height on
// the wrong page does not match.
struct Rule {
  int page;
  int x1, y1, x2, y2;
  friend bool operator==(const Rule&, const Rule&) = default;
};

class InvoiceLayout : public print_test::InvoiceFiles {
 protected:
  void SetUp() override {
    // googletest calls only this override, so the base has to be called here; without it `books`
    // would name no files and there would be no client to print.
    InvoiceFiles::SetUp();
    platform::Application::Ensure();
    seam::Enable();
  }

  // Prints the invoice as one printed copy is printed: inside a document
  // and a page that the caller starts and ends.
  void Print(const store::InvoiceRecord& invoice, int w = kW, int h = kH) {
    dc.ActAsPrinter();
    dc.StartDoc("doc");
    // This page is the first one that Texts(), Rules() and Pages() count, so an invoice without a
    // break gives Pages() == 1.
    dc.StartPage();
    print::LoadAndDrawInvoice(dc, books, invoice, w, h, InvoiceSurface::Printer, platform::Window());
    dc.EndPage();
    dc.EndDoc();
  }
  void Preview(const store::InvoiceRecord& invoice, int w, int h) {
    print::LoadAndDrawInvoice(dc, books, invoice, w, h, InvoiceSurface::Preview, platform::Window());
  }

  // Walks the calls in the order they were made, counting StartPage on the way, so the result is
  // in drawing order and the tests may index it. A preview starts no page; the max puts its texts
  // on page 1.
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    int page = 0;
    for (const platform::DrawCall& c : dc.Calls()) {
      if (c.op == "StartPage") ++page;
      if (c.op == "TextOut") out.push_back({std::max(page, 1), c.args[0], c.args[1], c.text, c.font});
    }
    return out;
  }
  // A rule is put together from two calls: MoveTo leaves the start in x and y, and LineTo gives
  // the end. LineTo does not move x and y on, so each rule needs a MoveTo of its own.
  std::vector<Rule> Rules() const {
    std::vector<Rule> out;
    int page = 0, x = 0, y = 0;
    for (const platform::DrawCall& c : dc.Calls()) {
      if (c.op == "StartPage") ++page;
      if (c.op == "MoveTo") x = c.args[0], y = c.args[1];
      if (c.op == "LineTo") out.push_back({std::max(page, 1), x, y, c.args[0], c.args[1]});
    }
    return out;
  }
  // The texts that start with `prefix`.
  std::vector<Drawn> TextsStarting(const std::string& prefix) const {
    std::vector<Drawn> out;
    for (const Drawn& d : Texts())
      if (d.text.rfind(prefix, 0) == 0) out.push_back(d);
    return out;
  }
  // The first text that starts with `prefix`, or null when there is none. The result points into a
  // static vector that the next call replaces, so copy what is needed before calling Find again.
  const Drawn* Find(const std::string& prefix) const {
    static std::vector<Drawn> found;
    found = TextsStarting(prefix);
    return found.empty() ? nullptr : &found.front();
  }
  int Pages() const { return static_cast<int>(dc.CallsNamed("StartPage").size()); }

  platform::RecordingDC dc;
};

// Fills a charge text up to its 55 columns. The text must not be longer than that: 55 - size() is
// unsigned and would wrap to a huge count, for which std::string throws.
std::string Padded(const std::string& text) { return text + std::string(55 - text.size(), ' '); }

TEST_F(InvoiceLayout, HeaderLetterheadBillToAndNoteLine) {
  WriteSetting("CompanyLine1", "Quorvane Test Co");
  WriteSetting("CompanyLine2", "X");  // one character: skipped, takes no room
  WriteSetting("CompanyLine3", "12 High St");
  WriteSetting("NoteLine", "N");  // one character is drawn
  struct Case {
    const char* letterhead;
    int shift;  // the first page moves down by this much with the letterhead on
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", 325}}) {
    SCOPED_TRACE(c.letterhead);
    WriteSetting("UsingLetterhead", c.letterhead);
    // The device keeps every call it is given and the helpers read them all, so without this the
    // second case would be compared with the texts of the first.
    dc.Clear();
    Print(Invoice());
    std::vector<Drawn> texts = Texts();
    // The ten texts wanted below and the total. The assertion has to stop the test here because
    // the loop indexes `texts` without a check.
    ASSERT_GE(texts.size(), 11u);
    struct Want {
      int x, y;
      const char* text;
      const char* face;
      bool underline, italic;
      int weight;
    };
    const int s = c.shift;
    // In drawing order. Letterhead lines are 52 apart, and the skipped second setting leaves no
    // hole: 235, 287, then "Bill To:" at 287 + 52 + 78 = 417. The block starts 65 below that, and
    // the note line stands 78 below the block's last line.
    const Want want[] = {
        {60, 150 + s, "Invoice #00001234", "Times New Roman", true, false, 400},
        {kDateX, 150 + s, "12/25/93", "Times New Roman", false, false, 400},
        {60, 235 + s, "Quorvane Test Co", "Times New Roman", false, false, 400},
        {60, 287 + s, "12 High St", "Times New Roman", false, false, 400},
        {60, 417 + s, "Bill To:", "Times New Roman", true, false, 400},
        {60, 482 + s, "Acme", "Times New Roman", false, false, 400},
        {60, 534 + s, "1 Main St", "Times New Roman", false, false, 400},
        {60, 586 + s, "Springfield, IL  62701", "Times New Roman", false, false, 400},
        {60, 638 + s, "Attention: Ann Archer", "Times New Roman", false, true, 400},
        {60, 716 + s, "N", "Times New Roman", false, false, 700},
    };
    for (std::size_t i = 0; i < std::size(want); ++i) {
      SCOPED_TRACE(want[i].text);
      EXPECT_EQ(texts[i].x, want[i].x);
      EXPECT_EQ(texts[i].y, want[i].y);
      EXPECT_EQ(texts[i].text, want[i].text);
      EXPECT_EQ(texts[i].font.face, want[i].face);
      EXPECT_EQ(texts[i].font.height, -52);
      EXPECT_EQ(texts[i].font.width, 24);
      EXPECT_EQ(texts[i].font.underline, want[i].underline);
      EXPECT_EQ(texts[i].font.italic, want[i].italic);
      EXPECT_EQ(texts[i].font.weight, want[i].weight);
    }
    // The note line's gap, then the first rule and, after the total's gap,
    // the closing rule; the total itself in bold Courier.
    std::vector<Rule> rules = Rules();
    ASSERT_EQ(rules.size(), 2u);
    // There are no charges, so the closing rule follows from the first one: 792 + 76 = 868, where
    // a charge line would have stood, and 868 + 57 = 925. The total is another 76 down, at 1001.
    EXPECT_EQ(rules[0], (Rule{1, 60, 792 + s, 2280, 792 + s}));
    EXPECT_EQ(rules[1], (Rule{1, 60, 925 + s, 2280, 925 + s}));
    const Drawn* total = Find("Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->y, 1001 + s);
    EXPECT_EQ(total->text, Padded("Total") + "      $    0.00");
    EXPECT_EQ(total->font.face, "Courier New");
    EXPECT_EQ(total->font.width, 30);
    EXPECT_EQ(total->font.weight, 700);
    EXPECT_EQ(Pages(), 1);
  }
}

TEST_F(InvoiceLayout, BillToBlockForEachKindOfClient) {
  struct Case {
    store::ClientRecord client;
    std::vector<std::string> block;  // from "Bill To:" to the line before the first rule
  };
  // With both a company and a name, the company heads the block and the name moves to the
  // attention line; with only one of them, that one heads the block and there is no attention
  // line. An empty second address line takes no line.
  const Case cases[] = {
      {Client("Ann Archer", "Acme", "Suite 4"),
       {"Bill To:", "Acme", "1 Main St", "Suite 4", "Springfield, IL  62701", "Attention: Ann Archer"}},
      {Client("Bo Bell", ""), {"Bill To:", "Bo Bell", "1 Main St", "Springfield, IL  62701"}},
      {Client("", "Cole & Sons"), {"Bill To:", "Cole & Sons", "1 Main St", "Springfield, IL  62701"}},
  };
  for (const Case& c : cases) {
    WriteClients({c.client});
    dc.Clear();
    Print(Invoice());
    std::vector<std::string> block;
    bool in = false;
    // Both tests come before the push, so "Bill To:" is kept and the total is not. With no note
    // line set and no charges for this invoice, a line of the other invoice in the charge file
    // would show up here if it were printed.
    for (const Drawn& d : Texts()) {
      if (d.text == "Bill To:") in = true;
      if (d.text.rfind("Total", 0) == 0) in = false;
      if (in) block.push_back(d.text);
    }
    EXPECT_EQ(block, c.block);
  }
}

TEST_F(InvoiceLayout, AClientThatCannotBeReadLeavesTheBlockBlank) {
  WriteClients({Client("Ann Archer", "Acme")});
  store::InvoiceRecord invoice = Invoice();
  invoice.ClientNumber = 3;  // past the end of the client file
  Print(invoice);
  for (const Drawn& d : Texts()) EXPECT_EQ(d.text.find("Acme"), std::string::npos) << d.text;
  // The city line is still put together from empty parts: the comma and blank before the state,
  // then the two blanks before the zip code, which makes a comma and three blanks.
  ASSERT_NE(Find(", "), nullptr);
  EXPECT_EQ(Find(", ")->text, ",   ");
}

TEST_F(InvoiceLayout, ChargeLinesTheirAmountsAndTheTotal) {
  const std::string sixty = std::string(50, 'a') + " " + std::string(9, 'b');  // blank at index 50
  const std::string solid(60, 'c');                                             // no blank at all
  WriteCharges({{"Short", 12.5f},
                {"Free", 0.0f},
                {"Refund", -12.5f},
                {"Big", 123456.78f},
                {sixty, 3.0f},
                {solid, 0.0f},
                {"First part\r\nnever printed", 1.0f}});
  struct Case {
    const char* indent;
    std::vector<std::string> lines;
  };
  // The second pieces of the two long charges. The 60 characters of `sixty` break at the blank,
  // which is dropped, as 50 + 9; `solid` has no blank and is cut as 52 + 8, with a hyphen after
  // the 52.
  const std::string b9(9, 'b'), c8(8, 'c');
  // The amount stands on the last line of a charge, and a zero amount prints none. Indenting must
  // not move the dollar sign: 55 + 6 blanks and 2 + 55 + 4 blanks both put it after 61 columns.
  const Case cases[] = {
      {"1",
       {Padded("Short") + "      $   12.50", Padded("Free"), Padded("Refund") + "      $  -12.50",
        Padded("Big") + "      $123456.78", Padded(std::string(50, 'a')), "  " + Padded(b9) + "    $    3.00",
        Padded(std::string(52, 'c') + "-"), "  " + Padded(c8), Padded("First part") + "      $    1.00"}},
      {"0",
       {Padded("Short") + "      $   12.50", Padded("Free"), Padded("Refund") + "      $  -12.50",
        Padded("Big") + "      $123456.78", Padded(std::string(50, 'a')), Padded(b9) + "      $    3.00",
        Padded(std::string(52, 'c') + "-"), Padded(c8), Padded("First part") + "      $    1.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indent);
    WriteSetting("IndentMultiLines", c.indent);
    dc.Clear();
    Print(Invoice());
    std::vector<Drawn> texts = Texts();
    // Charge lines run from the first charge to the total with no other text between them, so they
    // can be taken as one stretch whatever the header holds.
    auto first = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) { return d.text.rfind("Short", 0) == 0; });
    ASSERT_NE(first, texts.end());
    std::vector<std::string> lines;
    std::vector<int> ys;
    for (auto it = first; it != texts.end() && it->text.rfind("Total", 0) != 0; ++it) {
      lines.push_back(it->text);
      ys.push_back(it->y);
      EXPECT_EQ(it->font.face, "Courier New");
      EXPECT_EQ(it->font.weight, 400);
      EXPECT_EQ(it->x, 60);
    }
    EXPECT_EQ(lines, c.lines);
    // Lines of one charge one pitch apart, charges a pitch and a gap apart.
    const int firstY = 688;  // no letterhead lines, no note line
    const std::vector<int> wantY{firstY,
                                 firstY + 1 * (kPitch + kGap),
                                 firstY + 2 * (kPitch + kGap),
                                 firstY + 3 * (kPitch + kGap),
                                 firstY + 4 * (kPitch + kGap),
                                 firstY + 4 * (kPitch + kGap) + kPitch,
                                 firstY + 5 * (kPitch + kGap) + kPitch,
                                 firstY + 5 * (kPitch + kGap) + 2 * kPitch,
                                 firstY + 6 * (kPitch + kGap) + 2 * kPitch};
    EXPECT_EQ(ys, wantY);
    // Summed in single precision in line order, the other invoice's line not among them.
    const float sum = ((((((12.5f + 0.0f) + -12.5f) + 123456.78f) + 3.0f) + 0.0f) + 1.0f);
    ASSERT_NE(Find("Total"), nullptr);
    // The format's 8 is a least width. The sum is 123460.78125, so "123460.78" takes nine
    // characters and runs one column further right than the smaller amounts; the other invoice's
    // 99.00 would have made it 123559.78.
    char amount[32];
    std::snprintf(amount, sizeof amount, "%8.2f", static_cast<double>(sum));
    EXPECT_EQ(Find("Total")->text, Padded("Total") + "      $" + amount);
  }
}

TEST_F(InvoiceLayout, PagesBreakAfterSixteenAndTwentySevenLines) {
  // One one-line charge, then three-line charges: 1 + 15 lines on the first
  // page, 27 on each further page.
  const std::string threeLines = std::string(54, 'x') + " " + std::string(54, 'y') + " tail";
  struct Case {
    int threeLineCharges;
    int pages;
    std::vector<int> linesPerPage;
  };
  const Case cases[] = {
      {5, 2, {16, 0}},    // exactly 16 lines: the second page holds only the closing part
      {6, 2, {16, 3}},    // 19 lines
      {14, 3, {16, 27, 0}},  // 43 lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threeLineCharges);
    // The single line makes three-line charges end exactly where a page does: 1 + 5 * 3 = 16, and
    // 1 + 14 * 3 = 43 = 16 + 27.
    std::vector<Charge> charges{{"One", 1.0f}};
    for (int i = 0; i < c.threeLineCharges; ++i) charges.push_back({threeLines, 2.0f});
    WriteCharges(charges);
    dc.Clear();
    Print(Invoice("Pay soon"));
    EXPECT_EQ(Pages(), c.pages);
    // Charge lines are known by their font, Courier New at weight 400. The notes use the same
    // font, so their one line is left out by its text.
    std::vector<int> perPage(static_cast<std::size_t>(c.pages), 0);
    for (const Drawn& d : Texts())
      if (d.font.face == "Courier New" && d.font.weight == 400 && d.text != "Pay soon")
        ++perPage[static_cast<std::size_t>(d.page - 1)];
    EXPECT_EQ(perPage, c.linesPerPage);
    // Every page but the last ends with the notice one line below the next line.
    std::vector<Drawn> notices = TextsStarting("(continued on next page)");
    ASSERT_EQ(notices.size(), static_cast<std::size_t>(c.pages - 1));
    for (const Drawn& n : notices) {
      EXPECT_EQ(n.x, 60);
      EXPECT_EQ(n.font.weight, 700);
      // Texts come in drawing order, so the last one assigned is the lowest. Notes need no
      // exception here: they stand on the last page, which has no notice.
      std::optional<int> lastLineY;
      for (const Drawn& d : Texts())
        if (d.page == n.page && d.font.face == "Courier New" && d.font.weight == 400) lastLineY = d.y;
      ASSERT_TRUE(lastLineY);
      // Here the line count ends the page straight after a charge's last line, so the gap between
      // charges is not in this distance: 69 to the next line and 52 to the notice.
      EXPECT_EQ(n.y, *lastLineY + kPitch + 52);
    }
    // Continuation headers at their fixed places, numbered from 2.
    std::vector<Drawn> titles = TextsStarting("Invoice #");
    // The continued title starts with the same words as the first page's, so there is one title
    // for each page and titles[page - 1] belongs to `page`.
    ASSERT_EQ(titles.size(), static_cast<std::size_t>(c.pages));
    for (int page = 2; page <= c.pages; ++page) {
      const Drawn& t = titles[static_cast<std::size_t>(page - 1)];
      EXPECT_EQ(t.text, "Invoice #00001234 (continued)");
      EXPECT_EQ(t.x, 60);
      EXPECT_EQ(t.y, 150);
      EXPECT_TRUE(t.font.underline);
      std::vector<Drawn> pageTexts;
      for (const Drawn& d : Texts())
        if (d.page == page) pageTexts.push_back(d);
      ASSERT_GE(pageTexts.size(), 3u);
      EXPECT_EQ(pageTexts[1].text, "12/25/93");
      EXPECT_EQ(pageTexts[1].x, kContinuedDateX);
      EXPECT_EQ(pageTexts[1].y, 150);
      EXPECT_EQ(pageTexts[2].text, "Page " + std::to_string(page));
      EXPECT_EQ(pageTexts[2].x, kContinuedDateX);
      EXPECT_EQ(pageTexts[2].y, 207);
      const std::vector<Rule> rules = Rules();
      EXPECT_NE(std::find(rules.begin(), rules.end(), Rule{page, 60, 292, 2280, 292}), rules.end());
    }
    // The closing part on the last page; on a page of its own it follows the header.
    ASSERT_NE(Find("Total"), nullptr);
    EXPECT_EQ(Find("Total")->page, c.pages);
    // (the gap after the charge whose last line ended the page comes first).
    if (c.linesPerPage.back() == 0) {
      // The rule at 292 puts the first line of a continuation page at 368; adding the steps gives
      // 553 for the total.
      EXPECT_EQ(Find("Total")->y, 368 + 52 + 57 + 76);
    }
  }
}

TEST_F(InvoiceLayout, NotesBelowTheTotal) {
  // The first text stays one line although it holds a line break, and is drawn with the break in
  // it. The second, of 96 characters, is folded at its only blank, which is dropped.
  const std::string seventy = std::string(40, 'n') + "\r\n" + std::string(28, 'm');  // 70 with a line break
  const std::string longer = std::string(65, 'a') + " " + std::string(30, 'b');
  struct Case {
    std::string notes;
    std::vector<std::string> lines;  // after "Note: "
  };
  const Case cases[] = {
      {"", {}},
      {"x", {}},  // one character prints no notes section
      {seventy, {seventy}},
      {longer, {std::string(65, 'a'), std::string(30, 'b')}},
  };
  for (const Case& c : cases) {
    dc.Clear();
    Print(Invoice(c.notes.c_str()));
    const Drawn* total = Find("Total");
    ASSERT_NE(total, nullptr);
    // Copied because the next Find replaces the vector that `total` points into.
    const int totalY = total->y;
    const Drawn* note = Find("Note: ");
    if (c.lines.empty()) {
      EXPECT_EQ(note, nullptr);
      EXPECT_EQ(Rules().size(), 2u);
      continue;
    }
    ASSERT_NE(note, nullptr);
    // The notes' rule is 57 + 76 = 133 below the total, and the heading another 57 below the rule.
    EXPECT_EQ(note->y, totalY + 57 + 76 + 57);
    EXPECT_EQ(note->font.weight, 700);
    ASSERT_EQ(Rules().size(), 3u);
    EXPECT_EQ(Rules()[2], (Rule{1, 60, totalY + 57 + 76, 2280, totalY + 57 + 76}));
    std::vector<Drawn> texts = Texts();
    std::vector<std::string> lines;
    std::vector<int> ys;
    // Nothing is drawn after the notes, so every text that follows the heading is one of their
    // lines.
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].text == "Note: ")
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          lines.push_back(texts[j].text);
          ys.push_back(texts[j].y);
        }
    EXPECT_EQ(lines, c.lines);
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(ys[i], note->y + 52 * static_cast<int>(i + 1));
  }
}

TEST_F(InvoiceLayout, NothingPrintedRunsOffTheBottomOfThePage) {
  const std::string notes = [] {
    std::string s;
    while (s.size() < 319) s += "words and more words ";
    // 319 is 15 * 21 + 4, so the text ends in "word" and not in a blank. That matters below, where
    // the printed lines are joined with single blanks and must give the same text back.
    return s.substr(0, 319);  // five lines of notes
  }();
  struct Case {
    const char* name;
    bool letterhead;  // on, with five letterhead lines and a note line
    int oneLineCharges;
    const char* notes;
    int pages;
  };
  // Charges are 121 apart, so a continuation page holds 21 of one line: the notice then stands at
  // 368 + 21 * 121 + 52 = 2961, while after 22 it would stand at 3082 and need 3082 + 69 = 3151,
  // one more than the page has. The cases with notes bring the closing part near that edge: after
  // 19 lines the total is at 368 + 19 * 121 + 57 + 76 = 2800 and "Note: " would be at 2990,
  // putting the fifth notes line at 3250, below the page.
  const Case cases[] = {
      {"letterhead: thirteen lines on the first page", true, 16, "", 2},
      {"twenty-one lines on a continuation page", false, 16 + 27, "", 3},
      {"the total on a page of its own", false, 16 + 21, notes.c_str(), 3},
      {"the notes on a page of their own", false, 16 + 19, notes.c_str(), 3},
      {"the notes over two pages", false, 16 + 17, notes.c_str(), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* keys[] = {"CompanyLine1", "CompanyLine2", "CompanyLine3", "CompanyLine4", "CompanyLine5", "NoteLine"};
    // The settings file lasts through the loop, so the lines set by the first case have to be
    // blanked for the others.
    for (const char* key : keys) WriteSetting(key, c.letterhead ? "Letterhead or note line" : "");
    WriteSetting("UsingLetterhead", c.letterhead ? "1" : "0");
    WriteCharges(OneLineCharges(c.oneLineCharges));
    dc.Clear();
    Print(Invoice(c.notes));
    EXPECT_EQ(Pages(), c.pages);
    // Every text stands a line's height above the bottom, notices included.
    for (const Drawn& d : Texts()) EXPECT_LE(d.y + kPitch, kH) << d.text << " on page " << d.page;
    for (const Rule& r : Rules()) EXPECT_LE(r.y1, kH);
    // Nothing is lost: every charge, the total and every notes line.
    for (int i = 1; i <= c.oneLineCharges; ++i)
      EXPECT_EQ(TextsStarting("Line " + std::to_string(i) + " ").size(), 1u) << i;
    EXPECT_EQ(TextsStarting("Total").size(), 1u);
    if (*c.notes) {
      std::string printed;
      bool in = false;
      for (const Drawn& d : Texts()) {
        // When the notes go over to another page, the notice (weight 700) and the new page's
        // header (Times New Roman) fall between their lines; the font test keeps both out of the
        // joined text.
        if (in && d.font.weight == 400 && d.font.face == "Courier New") printed += (printed.empty() ? "" : " ") + d.text;
        if (d.text == "Note: ") in = true;
      }
      EXPECT_EQ(printed, c.notes);
    }
  }
  // The first page of the letterhead case holds thirteen lines, the break
  // notice below the thirteenth.
  WriteSetting("UsingLetterhead", "1");
  // The last case of the loop left these blank.
  for (const char* key : {"CompanyLine1", "CompanyLine2", "CompanyLine3", "CompanyLine4", "CompanyLine5", "NoteLine"})
    WriteSetting(key, "Letterhead or note line");
  WriteCharges(OneLineCharges(16));
  dc.Clear();
  Print(Invoice());
  // 1349 is the first line's place with all of this on: 325 for the letterhead, five lines of 52,
  // and a note line push it down from 688.
  ASSERT_NE(Find("Line 13 "), nullptr);
  EXPECT_EQ(Find("Line 13 ")->page, 1);
  EXPECT_EQ(Find("Line 13 ")->y, 1349 + 12 * (kPitch + kGap));
  ASSERT_NE(Find("Line 14 "), nullptr);
  EXPECT_EQ(Find("Line 14 ")->page, 2);
  EXPECT_EQ(Find("Line 14 ")->y, 368);
  ASSERT_NE(Find("(continued on next page)"), nullptr);
  EXPECT_EQ(Find("(continued on next page)")->y, 1349 + 13 * (kPitch + kGap) + 52);
}

TEST_F(InvoiceLayout, PreviewShowsTheFirstSixteenLinesAndNoPageBreaks) {
  WriteSetting("UsingLetterhead", "1");
  // A frame of 412 x 488: U 8, K 5, F 8, T 6, S 10, P 10; margin 20.
  struct Case {
    std::vector<Charge> charges;
    int lines;
    bool total;
  };
  const std::string twoLines = std::string(54, 'x') + " " + std::string(20, 'y');
  std::vector<Charge> straddling = OneLineCharges(15);
  straddling.push_back({twoLines, 5.0f});  // its second line would be the 17th
  // Reaching sixteen lines ends the preview even when no charge is left, so 15 lines are followed
  // by the total and the notes, and 16 by neither. The last case shows that a charge may be cut
  // between its two lines.
  const Case cases[] = {
      {OneLineCharges(15), 15, true},
      {OneLineCharges(16), 16, false},
      {OneLineCharges(20), 16, false},
      {straddling, 16, false},
  };
  for (const Case& c : cases) {
    WriteCharges(c.charges);
    dc.Clear();
    Preview(Invoice("Notes here"), 412, 488);
    EXPECT_TRUE(dc.CallsNamed("StartPage").empty());
    EXPECT_TRUE(dc.CallsNamed("EndPage").empty());
    EXPECT_TRUE(TextsStarting("(continued").empty());
    int lines = 0;
    for (const Drawn& d : Texts())
      if (d.font.face == "Courier New" && d.font.weight == 400 && d.text != "Notes here") ++lines;
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(TextsStarting("Total").size(), c.total ? 1u : 0u);
    EXPECT_EQ(TextsStarting("Note: ").size(), c.total ? 1u : 0u);
    const Drawn* title = Find("Invoice #");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 20);
    EXPECT_EQ(title->y, 80);
    EXPECT_EQ(title->font.height, -8);
    EXPECT_EQ(title->font.width, 6);
    // The right end is the width less a margin on each side, 412 - 2 * 20 = 372. The rule's height
    // is compared with itself, so only the page and the two ends are tested.
    EXPECT_EQ(Rules().front(), (Rule{1, 20, Rules().front().y1, 372, Rules().front().y1}));
  }
  // The surface is cleared first, inside a one-unit border.
  ASSERT_FALSE(dc.CallsNamed("Rectangle").empty());
  EXPECT_EQ(dc.CallsNamed("Rectangle").front().args, (std::vector<int>{1, 1, 411, 487}));
  EXPECT_EQ(dc.CallsNamed("Rectangle").front().brush, platform::kWhiteBrush);
  EXPECT_EQ(dc.CallsNamed("Rectangle").front().pen, platform::kWhitePen);
}

TEST_F(InvoiceLayout, AFaceThatCannotBeHadDrawsNothingButTheClearedPage) {
  for (const char* face : {"Courier New", "Times New Roman"}) {
    // Enabled again for each face, as the count below is of the boxes of one drawing.
    seam::Enable();
    platform::RecordingDC missing;
    missing.MissFace(face);
    print::LoadAndDrawInvoice(missing, books, Invoice(), kW, kH, InvoiceSurface::Printer, platform::Window());
    ASSERT_EQ(seam::ShownBoxes().size(), 1u) << face;
    EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Error with fonts!");
    EXPECT_EQ(seam::ShownBoxes()[0].request.caption, "Quorvane");
    EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::None);
    EXPECT_EQ(seam::ShownBoxes()[0].request.buttons, platform::MbButtons::Ok);
    EXPECT_TRUE(missing.CallsNamed("TextOut").empty());
    EXPECT_EQ(missing.CallsNamed("Rectangle").size(), 1u);
  }
}

TEST_F(InvoiceLayout, APageThatCannotBeChangedStopsTheDrawing) {
  // Four more than the first page holds, so the drawing has to ask for a second page.
  WriteCharges(OneLineCharges(20));
  dc.FailStartPage(2, 0);  // the caller's page is the first
  Print(Invoice("notes"));
  EXPECT_EQ(TextsStarting("(continued on next page)").size(), 1u);
  EXPECT_TRUE(TextsStarting("Invoice #00001234 (continued)").empty());
  EXPECT_TRUE(TextsStarting("Total").empty());
  EXPECT_TRUE(TextsStarting("Line 17").empty());
}

}  // namespace
