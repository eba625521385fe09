#pragma once
// What is sent to a client: an invoice as its printed page, or the
// client's statement of account. Each is printed, previewed, written as a
// PDF and mailed as the one thing it is, from the window and from the
// commands alike.
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/mail_program.h"
#include "platform/window.h"
#include "store/books.h"
#include "store/records.h"
#include "text/dates.h"

namespace accounts {

struct OutgoingDocument {
  enum class Kind { Invoice, Statement };
  Kind kind = Kind::Invoice;
  store::InvoiceRecord invoice;   // the invoice, with its Index
  std::int16_t clientNumber = 0;  // whom it goes to
  text::Date asOf;                // a statement's day
  int terms = 0;                  // a statement's payment terms

  static OutgoingDocument OfInvoice(const store::InvoiceRecord& invoice);
  static OutgoingDocument OfStatement(std::int16_t clientNumber, const text::Date& asOf, int terms);
};

// The pages as one print job on a printer's or a PDF writer's device
// context; false when there is none or the job failed. A face that cannot
// be had is told in a box of `mainWindow`.
bool PrintDocument(platform::DC* dc, const store::Books& books, const OutgoingDocument& document,
                   platform::Window mainWindow);

// The first page drawn into a preview of w by h device units.
void PreviewDocument(platform::DC& dc, const store::Books& books, const OutgoingDocument& document, int w, int h,
                     platform::Window mainWindow);

// What the preview's page shows, in words for a screen reader (Windows-1252).
std::string DescriptionOf(const store::Books& books, const OutgoingDocument& document);

// The PDF's file name: "Invoice-00001001.pdf" (the number's letters and
// digits), "Statement-2027-01-03.pdf" (the day as of).
std::string PdfNameOf(const OutgoingDocument& document);

// Writes the document as a PDF at `path`, whole or not at all, a new file
// with `mode`; empty when written, else why not.
std::string WritePdf(const std::string& path, unsigned mode, const store::Books& books,
                     const OutgoingDocument& document, platform::Window mainWindow = {});

// The sender as the letterhead names it: CompanyLine1, else CompanyLine2
// (Windows-1252; empty when both are).
std::string SenderName();

// The message that carries the document: to `to` when given, else the
// client's address (client_email.h); a subject "Invoice 00001001 from
// COMPANY" or "Statement from COMPANY", and a short body. UTF-8.
platform::MailMessage MessageOf(const store::Books& books, const OutgoingDocument& document, const std::string& to,
                                const std::string& attachment);

struct Mailed {
  bool opened = false;
  std::string pdf;    // where the PDF was written; empty when it could not be
  std::string to;     // the address the message went to; empty: none
  std::string words;  // what happened, in a sentence or two (UTF-8)
};

// Writes the PDF into a private folder (platform::NewAttachmentFolder)
// and opens a new message with it attached in the desktop's mail program.
// When that cannot be done the words say why, and where the PDF is.
Mailed MailDocument(const store::Books& books, const OutgoingDocument& document, const std::string& to,
                    platform::Window mainWindow);
// The same in its two steps: the PDF (its path empty, the words saying
// why, when it could not be written) ...
Mailed WriteMailAttachment(const store::Books& books, const OutgoingDocument& document, platform::Window mainWindow);
// ... and the message with that PDF attached.
Mailed OpenMessageWith(const store::Books& books, const OutgoingDocument& document, const std::string& to,
                       Mailed written);

}  // namespace accounts
