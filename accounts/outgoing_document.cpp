/*
 * Carries an invoice or a statement to its client by paper, preview, PDF or mail, choosing the
 * invoice or statement code by the document's kind. PrintDocument draws the pages for both the
 * printer and WritePdf, so a PDF is simply a print job on another device context. MailDocument
 * runs two steps in order: WriteMailAttachment makes the PDF, and OpenMessageWith puts it into a
 * message built by MessageOf. A Mailed value passes through both steps and gathers the path, the
 * address and the words for the user.
 */
#include "accounts/outgoing_document.h"

#include <cctype>
#include <memory>

#include "accounts/client_email.h"
#include "accounts/draw_statement.h"
#include "accounts/payment_terms.h"
#include "accounts/statement.h"
#include "platform/printer_device.h"
#include "print/invoice_document.h"
#include "print/load_and_draw.h"
#include "print/print_job.h"
#include "services/settings.h"
#include "store/clients.h"
#include "store/whole_file.h"
#include "text/text_format.h"
#include "text/windows_1252.h"

namespace accounts {
namespace {

using Kind = OutgoingDocument::Kind;

// An OutgoingDocument holds only a statement's client, day and terms. The figures are read from
// the books on each call, so the PDF and the message text agree only while the books stay
// unchanged between them.
StatementDocument StatementOf(const store::Books& books, const OutgoingDocument& d) {
  return LoadStatement(books, d.clientNumber, d.asOf, d.terms);
}

// Strips spaces at both ends only; those inside the number stay.
std::string NumberOf(const store::InvoiceRecord& invoice) {
  std::string number(store::TextOf(invoice.Number));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  while (!number.empty() && number.front() == ' ') number.erase(0, 1);
  return number;
}

// The day of a statement as a file name has it: 2027-01-03.
std::string IsoDay(const text::Date& day) {
  // The year comes first and the parts are zero-padded, so statement files sort by day when sorted
  // by name.
  return text::Format("%04i-%02i-%02i", text::FullYear(day.year), day.month, day.day);
}

std::string Utf8(std::string_view ansi) { return text::AnsiToUtf8(ansi); }

}  // namespace

// asOf and terms keep their defaults, so code for an invoice must not rely on them.
OutgoingDocument OutgoingDocument::OfInvoice(const store::InvoiceRecord& invoice) {
  OutgoingDocument d;
  d.kind = Kind::Invoice;
  d.invoice = invoice;
  d.clientNumber = invoice.ClientNumber;
  return d;
}

OutgoingDocument OutgoingDocument::OfStatement(std::int16_t clientNumber, const text::Date& asOf, int terms) {
  OutgoingDocument d;
  d.kind = Kind::Statement;
  d.clientNumber = clientNumber;
  d.asOf = asOf;
  d.terms = terms;
  return d;
}

bool PrintDocument(platform::DC* dc, const store::Books& books, const OutgoingDocument& d, platform::Window mainWindow) {
  if (d.kind == Kind::Invoice) return print::PrintInvoiceCopies(dc, books, d.invoice, 1, mainWindow);
  return PrintStatement(dc, StatementOf(books, d));
}

void PreviewDocument(platform::DC& dc, const store::Books& books, const OutgoingDocument& d, int w, int h,
                     platform::Window mainWindow) {
  if (d.kind == Kind::Invoice) {
    print::LoadAndDrawInvoice(dc, books, d.invoice, w, h, print::InvoiceSurface::Preview, mainWindow);
    return;
  }
  // On the Preview surface the drawing does not break pages; it stops once it has run past the
  // bottom of the page.
  DrawStatement(dc, StatementOf(books, d), w, h, print::InvoiceSurface::Preview);
}

std::string DescriptionOf(const store::Books& books, const OutgoingDocument& d) {
  if (d.kind == Kind::Invoice) {
    const print::InvoiceDocument invoice = print::LoadInvoiceDocument(books, d.invoice);
    return text::Format("Invoice #%s, %s, %s, total $%.2f", invoice.number, invoice.date,
                        invoice.billTo.lines.empty() ? std::string() : invoice.billTo.lines.front(), invoice.total);
  }
  const StatementDocument s = StatementOf(books, d);
  return text::Format("Statement as of %s, %s, %i unpaid invoices, total due $%.2f", s.asOf,
                      s.to.lines.empty() ? std::string() : s.to.lines.front(), s.account.invoices.size(),
                      s.account.total);
}

std::string PdfNameOf(const OutgoingDocument& d) {
  if (d.kind == Kind::Statement) return "Statement-" + IsoDay(d.asOf) + ".pdf";
  std::string number;
  // Dropping other characters keeps slashes, dots and spaces out of the file name: "A 12/3" gives
  // "Invoice-A123.pdf". When nothing is left, the record's Index plus one stands in, so Index 4
  // gives "Invoice-5.pdf".
  for (char c : NumberOf(d.invoice))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') number += c;
  return "Invoice-" + (number.empty() ? std::to_string(d.invoice.Index + 1) : number) + ".pdf";
}

std::string WritePdf(const std::string& path, unsigned mode, const store::Books& books, const OutgoingDocument& d,
                     platform::Window mainWindow) {
  store::PendingFile out(path, mode);
  if (const store::Status made = out.Made(); !made.IsOk()) return made.reason;
  // The writer is given the pending file's path, not the final one. Only Commit, reached after a
  // complete drawing, finishes the file at its destination.
  std::unique_ptr<platform::DC> dc = platform::OpenPdfPrinter(out.Path());
  const bool drawn = PrintDocument(dc.get(), books, d, mainWindow);
  // The device context is destroyed before the commit so that the writer has let go of the file by
  // then.
  dc.reset();
  if (!drawn) return "the PDF writer stopped";
  const store::Status committed = out.Commit();
  return committed.IsOk() ? std::string() : committed.reason;
}

std::string SenderName() {
  const std::string first = services::ReadText(services::Setting::CompanyLine1);
  return first.empty() ? services::ReadText(services::Setting::CompanyLine2) : first;
}

platform::MailMessage MessageOf(const store::Books& books, const OutgoingDocument& d, const std::string& to,
                                const std::string& attachment) {
  platform::MailMessage m;
  m.attachment = attachment;
  m.to = to;
  if (m.to.empty()) {
    store::ClientRecord client;
    // The -1 marks the record as not yet read. Notes are used only if ReadClient brings back a
    // record whose Index is the client asked for; otherwise the message has no address.
    client.Index = -1;
    store::ReadClient(books, d.clientNumber, client);
    if (client.Index == d.clientNumber) m.to = EmailOfNotes(store::TextOf(client.Notes));
  }
  const std::string sender = Utf8(SenderName());
  // Without a sender name the subject ends after the number or the word "Statement", and the
  // signature line is dropped.
  const std::string from = sender.empty() ? std::string() : " from " + sender;
  const std::string signature = sender.empty() ? std::string() : "\n" + sender;
  if (d.kind == Kind::Invoice) {
    const print::InvoiceDocument invoice = print::LoadInvoiceDocument(books, d.invoice);
    const std::string number = Utf8(NumberOf(d.invoice));
    m.subject = "Invoice " + number + from;
    std::string due;
    // d.terms is set only for statements, so an invoice's due date uses the current payment terms
    // setting. If the invoice date is no calendar day, the body leaves the due date out.
    if (const std::optional<std::int32_t> day = text::ReadDate(invoice.date).DayNumber())
      due = ", due " + text::DateText(text::DateOfDayNumber(*day + PaymentTermsSetting()));
    m.body = "Hello,\n\nPlease find attached invoice " + number + " of " + Utf8(invoice.date) +
             text::Format(" for $%.2f", invoice.total) + due + ".\n\nThank you," + signature + "\n";
  } else {
    const StatementDocument s = StatementOf(books, d);
    m.subject = "Statement" + from;
    m.body = "Hello,\n\nPlease find attached a statement of your account as of " + s.asOf +
             text::Format(", showing $%.2f due.", s.account.total) + "\n\nThank you," + signature + "\n";
  }
  return m;
}

Mailed WriteMailAttachment(const store::Books& books, const OutgoingDocument& d, platform::Window mainWindow) {
  Mailed mailed;
  std::string why;
  const std::string folder = platform::NewAttachmentFolder(why);
  if (folder.empty()) {
    mailed.words = "The PDF could not be written: " + why + ".";
    return mailed;
  }
  const std::string path = folder + "/" + PdfNameOf(d);
  // Mode 0600 lets only the file's owner read and write the PDF.
  if (const std::string failed = WritePdf(path, 0600, books, d, mainWindow); !failed.empty()) {
    mailed.words = "The PDF " + path + " could not be written: " + failed + ".";
    return mailed;
  }
  // pdf is set only once the file is written; MailDocument takes an empty pdf as failure.
  mailed.pdf = path;
  return mailed;
}

Mailed OpenMessageWith(const store::Books& books, const OutgoingDocument& d, const std::string& to, Mailed mailed) {
  const platform::MailMessage message = MessageOf(books, d, to, mailed.pdf);
  // Reports the address really used, which may have come from the client's notes rather than from
  // the argument.
  mailed.to = message.to;
  const platform::MailResult result = platform::OpenMailMessage(message);
  // Added to the words for the three outcomes where no message opened. The PDF is left in place
  // then, so the user can still attach it.
  const std::string kept = " The PDF is " + mailed.pdf + ", to attach by hand.";
  switch (result.outcome) {
    case platform::MailOutcome::Opened:
      mailed.opened = true;
      mailed.words = "A new message" + (message.to.empty() ? std::string(" without an address") : " to " + message.to) +
                     " is open in " + result.program + ", with " + mailed.pdf + " attached.";
      break;
    case platform::MailOutcome::NoMailProgram:
      mailed.words = "No mail program: " + result.detail + "." + kept;
      break;
    case platform::MailOutcome::TakesNoAttachments:
      mailed.words = "No mail program that takes attachments: " + result.detail + "." + kept;
      break;
    case platform::MailOutcome::Failed:
      mailed.words = "The mail program did not open the message: " + result.detail + "." + kept;
      break;
  }
  return mailed;
}

Mailed MailDocument(const store::Books& books, const OutgoingDocument& d, const std::string& to,
                    platform::Window mainWindow) {
  Mailed written = WriteMailAttachment(books, d, mainWindow);
  // On failure the words already say why, so the result goes back unchanged and no message is
  // opened.
  if (written.pdf.empty()) return written;
  return OpenMessageWith(books, d, to, std::move(written));
}

}  // namespace accounts
