/*
 * Builds the plain values that the page, the preview and the export lay out. LoadInvoiceDocument
 * finds the client, cuts the description of each charge and the notes into lines, and takes the
 * total from the same charge records. The envelope loader shares its client and letterhead
 * helpers. ChargeLineText runs later, once per output line, and joins a cut piece to its amount.
 */
#include "print/invoice_document.h"

#include "services/settings.h"
#include "store/charges.h"
#include "store/clients.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/text_line.h"

namespace print {
namespace {

using services::Setting;
using text::Format;

// The page and the export pad "Total" to this same width, which keeps its "$" under those of the
// charges; change all three together.
constexpr int kDescriptionWidth = 55;
constexpr int kNotesWidth = 70;

// The client at this number; a blank one when the client file cannot be
// read or holds no such client.
store::ClientRecord BilledClient(const store::Books& books, std::int16_t clientNumber) {
  store::ClientRecord client;
  // No valid client number is -1, so a read that fills nothing fails the comparison below. A
  // clientNumber of -1 would pass it, hence the separate test for negatives.
  client.Index = -1;
  store::ReadClient(books, clientNumber, client);
  // A read past the end keeps the last client's fields under another Index.
  if (client.Index != clientNumber || clientNumber < 0) return store::ClientRecord{};
  return client;
}

std::vector<std::string> LetterheadLines() {
  std::vector<std::string> lines;
  for (Setting s : {Setting::CompanyLine1, Setting::CompanyLine2, Setting::CompanyLine3, Setting::CompanyLine4,
                    Setting::CompanyLine5})
    // Empty and one-letter lines are neither printed nor take room.
    if (std::string line = services::ReadText(s); line.size() >= 2) lines.push_back(std::move(line));
  return lines;
}

PrintedCharge PrintedChargeOf(const store::ChargeRecord& charge) {
  PrintedCharge printed;
  const float counted = store::CountedAmount(charge.Amount);
  if (counted != 0.0f) printed.amount = Format("%3.2f", counted);
  std::string rest(store::TextOf(charge.Description));
  std::string piece;
  bool more = true;
  // The body runs at least once, so an empty description still yields one blank piece for the
  // amount to stand on.
  while (more) {
    more = text::TakeTextLine(rest, piece, kDescriptionWidth);
    printed.pieces.push_back(text::CopyFixedWidth(piece, kDescriptionWidth));
  }
  return printed;
}

// Taken by value because cutting lines off the front uses the text up. Unlike charge pieces, these
// lines are not padded.
std::vector<std::string> NotesLines(std::string notes) {
  std::vector<std::string> lines;
  if (notes.size() < 2) return lines;
  std::string line;
  bool more = true;
  while (more) {
    more = text::TakeTextLine(notes, line, kNotesWidth);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// `piece` must be below pieces.size(); it is not checked.
std::string ChargeLineText(const PrintedCharge& charge, std::size_t piece, bool indent) {
  const std::string& text = charge.pieces[piece];
  const bool withAmount = piece + 1 == charge.pieces.size() && !charge.amount.empty();
  // Both amount formats put the "$" in column 62 and end in column 70.
  if (piece > 0 && indent) return withAmount ? Format("  %s    $%8s", text, charge.amount) : "  " + text;
  return withAmount ? Format("%s      $%8s", text, charge.amount) : text;
}

InvoiceDocument LoadInvoiceDocument(const store::Books& books, const store::InvoiceRecord& invoice) {
  InvoiceDocument document;
  document.number = store::TextOf(invoice.Number);
  document.date = store::TextOf(invoice.Date);
  document.letterhead = LetterheadLines();
  document.usingLetterhead = services::ReadFlag(Setting::UsingLetterhead) != 0;
  document.indentMultiLines = services::ReadFlag(Setting::IndentMultiLines) != 0;
  document.billTo =
      services::AddressBlockOf(BilledClient(books, invoice.ClientNumber), services::AddressStyle::Mailing);
  document.noteLine = services::ReadText(Setting::NoteLine);
  const std::vector<store::ChargeRecord> charges = store::InvoiceCharges(books, invoice.Index);
  document.charges.reserve(charges.size());
  for (const store::ChargeRecord& charge : charges) document.charges.push_back(PrintedChargeOf(charge));
  // Summed from the records, not from the formatted amounts, so the two-decimal texts do not
  // affect it.
  document.total = store::TotalOf(charges);
  document.notes = NotesLines(std::string(store::TextOf(invoice.PrintedNotes)));
  return document;
}

EnvelopeDocument LoadEnvelopeDocument(const store::Books& books, std::int16_t clientNumber) {
  return {LetterheadLines(),
          services::AddressBlockOf(BilledClient(books, clientNumber), services::AddressStyle::Mailing)};
}

}  // namespace print
