#pragma once
// What the printed pages show, read from the data files and the settings
// in one place: an invoice (for its page, its preview and its text export)
// and an envelope. The drawing and the export work on these plain values
// alone, so that they read no file and no setting of their own. Texts are
// Windows-1252 bytes, as stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/address_block.h"
#include "store/books.h"
#include "store/records.h"

namespace print {

// One charge as the page and the export lay it out.
struct PrintedCharge {
  // The description cut into lines of at most 55 characters, each filled
  // with blanks to exactly 55 (a short one ends at its first CR or LF).
  std::vector<std::string> pieces;
  // "%3.2f" of the amount, for the last piece; empty when the amount is
  // 0.00, which shows no "$" column.
  std::string amount;
};

// The line of a charge's `piece`: later pieces indented by two blanks when
// `indent`, the amount in a column of its own on the last piece.
std::string ChargeLineText(const PrintedCharge& charge, std::size_t piece, bool indent);

struct InvoiceDocument {
  std::string number;  // Number, as stored
  std::string date;    // Date, as stored
  // The letterhead lines that are printed: those of two or more characters
  // among CompanyLine1 to CompanyLine5, in order.
  std::vector<std::string> letterhead;
  bool usingLetterhead = false;   // the first page starts lower, below a pre-printed letterhead
  bool indentMultiLines = true;   // later lines of a charge are indented on the page
  services::AddressBlock billTo;  // mailing style, with its attention line
  std::string noteLine;           // NoteLine; empty: none
  std::vector<PrintedCharge> charges;  // in line order
  // The counted amounts added in single precision in line order.
  float total = 0.0f;
  // PrintedNotes in lines of at most 70 characters; none when it has fewer
  // than two characters.
  std::vector<std::string> notes;
};

// The invoice with its client and its charges in these books and the
// settings as they are now: the one place that reads them for the page, the
// preview and the export. A client that cannot be read leaves the bill-to
// block blank, so that no other client's address stands in its place.
InvoiceDocument LoadInvoiceDocument(const store::Books& books, const store::InvoiceRecord& invoice);

struct EnvelopeDocument {
  std::vector<std::string> returnAddress;  // the printed letterhead lines, as on the invoice
  services::AddressBlock address;          // mailing style, with its attention line
};

// The envelope to this client, read as LoadInvoiceDocument reads.
EnvelopeDocument LoadEnvelopeDocument(const store::Books& books, std::int16_t clientNumber);

}  // namespace print
