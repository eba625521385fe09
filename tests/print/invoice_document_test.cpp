// The invoice document: what the loader reads from the data files and the
// settings, and the page and the envelope drawn from a document alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/recording_dc.h"
#include "platform/test_seam.h"
#include "print/draw_invoice.h"
#include "print/envelope.h"
#include "print/invoice_document.h"
#include "tests/print/invoice_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using print_test::Client;

std::string Padded(const std::string& text) { return text + std::string(55 - text.size(), ' '); }

class InvoiceDocumentLoad : public print_test::InvoiceFiles {};

TEST_F(InvoiceDocumentLoad, HoldsTheBlockThePiecesAndTheTotalAsPrinted) {
  WriteSetting("CompanyLine1", "Quorvane Test Co");
  WriteSetting("CompanyLine2", "X");  // one character: not a printed line
  WriteSetting("CompanyLine4", "12 High St");
  WriteSetting("NoteLine", "Thank you");
  WriteSetting("UsingLetterhead", "2");  // any non-zero value is on
  WriteSetting("IndentMultiLines", "0");
  WriteClients({Client("Ann Archer", "Acme", "Suite 4")});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Stored in reverse (see WriteCharges): added in file order, the three
  // large-and-small amounts would give 16777218, in line order 16777216.
  WriteCharges({{"Big", 16777216.0f},
                {std::string(120, 'c'), 1.0f},
                {"Free", 0.0f},
                {"First part\r\nnever printed", 1.0f},
                {"Not a number", nan},
                {"Endless", -inf}});
  const std::string notes = std::string(65, 'a') + " " + std::string(30, 'b');
  const print::InvoiceDocument d = print::LoadInvoiceDocument(books, Invoice(notes.c_str()));

  EXPECT_EQ(d.number, "00001234");
  EXPECT_EQ(d.date, "12/25/93");
  EXPECT_EQ(d.letterhead, (std::vector<std::string>{"Quorvane Test Co", "12 High St"}));
  EXPECT_TRUE(d.usingLetterhead);
  EXPECT_FALSE(d.indentMultiLines);
  EXPECT_EQ(d.billTo.lines, (std::vector<std::string>{"Acme", "1 Main St", "Suite 4", "Springfield, IL  62701"}));
  EXPECT_EQ(d.billTo.attention, "Attention: Ann Archer");
  EXPECT_EQ(d.noteLine, "Thank you");

  struct Want {
    std::vector<std::string> pieces;
    std::string amount;
  };
  const std::string c52(52, 'c');
  const std::vector<Want> want{
      {{Padded("Big")}, "16777216.00"},
      {{Padded(c52 + "-"), Padded(c52 + "-"), Padded(std::string(16, 'c'))}, "1.00"},
      {{Padded("Free")}, ""},
      {{Padded("First part")}, "1.00"},
      {{Padded("Not a number")}, ""},  // counted as 0.00: no "nan" anywhere
      {{Padded("Endless")}, ""},
  };
  ASSERT_EQ(d.charges.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.charges[i].pieces, want[i].pieces);
    EXPECT_EQ(d.charges[i].amount, want[i].amount);
  }
  float inLineOrder = 0.0f;
  for (float amount : {16777216.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f}) inLineOrder += amount;
  EXPECT_EQ(d.total, inLineOrder);
  EXPECT_EQ(d.total, 16777216.0f);
  EXPECT_EQ(d.notes, (std::vector<std::string>{std::string(65, 'a'), std::string(30, 'b')}));

  // The envelope to the same client: the same block, the letterhead as its
  // return address.
  const print::EnvelopeDocument envelope = print::LoadEnvelopeDocument(books, 0);
  EXPECT_EQ(envelope.returnAddress, d.letterhead);
  EXPECT_EQ(envelope.address.lines, d.billTo.lines);
  EXPECT_EQ(envelope.address.attention, d.billTo.attention);
}

TEST_F(InvoiceDocumentLoad, WhatCannotBeReadIsBlankOrEmpty) {
  // No settings file, no charge file, and a client well past the end of
  // the client file (whose last client a plain read would give).
  std::filesystem::remove(home.path() / "charges.db");
  store::InvoiceRecord invoice = Invoice("x");  // one character: no notes
  invoice.ClientNumber = 3;
  const print::InvoiceDocument d = print::LoadInvoiceDocument(books, invoice);
  EXPECT_TRUE(d.letterhead.empty());
  EXPECT_FALSE(d.usingLetterhead);
  EXPECT_TRUE(d.indentMultiLines);  // on unless the settings say otherwise
  EXPECT_EQ(d.billTo.lines, (std::vector<std::string>{"", "", ",   "}));
  EXPECT_EQ(d.billTo.attention, "");
  EXPECT_EQ(d.noteLine, "");
  EXPECT_TRUE(d.charges.empty());
  EXPECT_EQ(d.total, 0.0f);
  EXPECT_TRUE(d.notes.empty());
  EXPECT_EQ(print::LoadEnvelopeDocument(books, 3).address.lines, d.billTo.lines);
}

// Drawing is given no books, and the data home holds no data file and no
// settings file: what the page shows can only have come from the document.
class DrawingFromADocument : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
    document.number = "00000077";
    document.date = "1/2/94";
    document.letterhead = {"Sender Ltd"};
    document.usingLetterhead = false;
    document.indentMultiLines = true;
    document.billTo = {{"Acme", "1 Main St", "Springfield, IL  62701"}, "Attention: Ann Archer"};
    document.noteLine = "Note line";
    document.charges = {{{Padded("Design")}, "120.00"},
                        {{Padded(std::string(52, 'x') + "-"), Padded("tail")}, "5.00"},
                        {{Padded("Free")}, ""}};
    // Not the sum of the amounts: the page prints the document's total and
    // adds nothing up itself.
    document.total = 7.25f;
    document.notes = {"Pay soon", "or else"};
  }
  std::vector<std::string> Texts(const platform::RecordingDC& dc) const {
    std::vector<std::string> out;
    for (const platform::DrawCall& c : dc.CallsNamed("TextOut")) out.push_back(c.text);
    return out;
  }

  testsupport::TempDir home;
  print::InvoiceDocument document;
};

TEST_F(DrawingFromADocument, ThePageShowsTheDocumentAndTouchesNothingElse) {
  const std::vector<std::string> want{"Invoice #00000077",
                                      "001/2/94",  // padded with zeros to 8
                                      "Sender Ltd",
                                      "Bill To:",
                                      "Acme",
                                      "1 Main St",
                                      "Springfield, IL  62701",
                                      "Attention: Ann Archer",
                                      "Note line",
                                      Padded("Design") + "      $  120.00",
                                      Padded(std::string(52, 'x') + "-"),
                                      "  " + Padded("tail") + "    $    5.00",
                                      Padded("Free"),
                                      Padded("Total") + "      $    7.25",
                                      "Note: ",
                                      "Pay soon",
                                      "or else"};
  const platform::CursorShape before = platform::CurrentCursor();
  for (print::InvoiceSurface surface : {print::InvoiceSurface::Printer, print::InvoiceSurface::Preview}) {
    SCOPED_TRACE(surface == print::InvoiceSurface::Printer ? "printer" : "preview");
    platform::RecordingDC dc;
    dc.ActAsPrinter();
    dc.StartDoc("doc");
    dc.StartPage();
    EXPECT_TRUE(print::DrawInvoice(dc, document, 2400, 3150, surface));
    EXPECT_EQ(Texts(dc), want);
    EXPECT_EQ(dc.CallsNamed("StartPage").size(), 1u);  // the caller's page only
  }
  EXPECT_EQ(platform::CurrentCursor(), before);
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST_F(DrawingFromADocument, TheEnvelopeShowsTheDocumentAndTouchesNothingElse) {
  const print::EnvelopeDocument envelope{document.letterhead, document.billTo};
  struct Case {
    int returnAddress;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {1, {"Sender Ltd", "Acme", "1 Main St", "Springfield, IL  62701", "Attention: Ann Archer"}},
      {0, {"Acme", "1 Main St", "Springfield, IL  62701", "Attention: Ann Archer"}},
  };
  for (const Case& c : cases) {
    platform::RecordingDC dc;
    dc.SetDeviceCaps(2850, 1237, 300);
    EXPECT_TRUE(print::DrawEnvelope(dc, envelope, c.returnAddress));
    EXPECT_EQ(Texts(dc), c.texts) << c.returnAddress;
  }
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST_F(DrawingFromADocument, AMissingFaceIsAnsweredNotTold) {
  // The callers tell the user; the drawing itself opens no box.
  for (const char* face : {"Courier New", "Times New Roman"}) {
    SCOPED_TRACE(face);
    platform::RecordingDC page;
    page.MissFace(face);
    EXPECT_FALSE(print::DrawInvoice(page, document, 2400, 3150, print::InvoiceSurface::Printer));
    EXPECT_TRUE(page.CallsNamed("TextOut").empty());
    EXPECT_EQ(page.CallsNamed("Rectangle").size(), 1u);  // cleared all the same
  }
  platform::RecordingDC envelope;
  envelope.SetDeviceCaps(2850, 1237, 300);
  envelope.MissFace("Times New Roman");
  EXPECT_FALSE(print::DrawEnvelope(envelope, {document.letterhead, document.billTo}, 1));
  EXPECT_TRUE(envelope.CallsNamed("TextOut").empty());
  EXPECT_TRUE(seam::ShownBoxes().empty());
}

}  // namespace
