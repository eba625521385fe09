#include "print/export_text.h"

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/profile.h"
#include "print/billed_client.h"
#include "services/program_state.h"
#include "services/owner_window.h"
#include "services/message_boxes.h"
#include "services/settings.h"
#include "store/charges.h"
#include "store/whole_file.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/text_line.h"

namespace print {
namespace {

using text::Format;
using store::TextOf;

constexpr int kDescriptionWidth = 55;
constexpr int kNotesWidth = 70;
constexpr int kFirstPageLines = 45;
constexpr int kLaterPageLines = 55;

const std::string kRule(70, '-');

// The text as written with "\n" line ends; the file gets CR LF for each.
class ExportWriter {
 public:
  explicit ExportWriter(const store::InvoiceRecord& invoice) : invoice_(invoice) {}

  void Header(const store::ClientRecord& client);
  void Charges(const std::vector<store::ChargeRecord>& charges);
  void Closing();
  std::string Bytes() const;

 private:
  void Charge(const store::ChargeRecord& charge, bool anotherFollows);
  void PageBreak();

  const store::InvoiceRecord& invoice_;
  std::string text_;
  float total_ = 0.0f;
  int lines_ = 0;
  int limit_ = kFirstPageLines;
  int page_ = 1;
};

void ExportWriter::Header(const store::ClientRecord& client) {
  text_ += Format("Invoice #%s\nDate: %s\n\n", TextOf(invoice_.Number), TextOf(invoice_.Date));
  for (services::Setting line : {services::Setting::CompanyLine1, services::Setting::CompanyLine2,
                                 services::Setting::CompanyLine3, services::Setting::CompanyLine4,
                                 services::Setting::CompanyLine5}) {
    const std::string text = services::ReadText(line);
    if (text.size() >= 2) text_ += Format("%s\n", text);
  }
  text_ += Format("\n%s\n", "Bill To:");
  text_ += Format("%s\n", "--------");
  const std::string_view name = TextOf(client.Name), company = TextOf(client.Company);
  text_ += Format("%s\n", company.empty() ? name : company);
  text_ += Format("%s\n", TextOf(client.Address1));
  if (!TextOf(client.Address2).empty()) text_ += Format("%s\n", TextOf(client.Address2));
  text_ += Format("%s, %s  %s\n", TextOf(client.City), TextOf(client.State), TextOf(client.Zip));
  if (!name.empty() && !company.empty()) text_ += Format("%s %s\n", "Attention:", name);
  const std::string note = services::ReadText(services::Setting::NoteLine);
  if (!note.empty()) text_ += Format("\n%s\n", note);
  text_ += Format("%s\n\n", kRule);
}

void ExportWriter::Charges(const std::vector<store::ChargeRecord>& charges) {
  for (std::size_t i = 0; i < charges.size(); ++i) Charge(charges[i], i + 1 < charges.size());
}

// One charge: its description in lines of 55 columns, later ones indented,
// the amount on the last when it is not 0.00, and an empty line after it.
void ExportWriter::Charge(const store::ChargeRecord& charge, bool anotherFollows) {
  const float counted = store::CountedAmount(charge.Amount);
  total_ += counted;
  const bool showAmount = counted != 0.0f;
  const std::string amount = Format("%3.2f", counted);
  std::string description(TextOf(charge.Description));
  std::string piece;
  bool continued = false;
  bool more = true;
  while (more) {
    more = text::TakeTextLine(description, piece, kDescriptionWidth);
    const std::string padded = text::CopyFixedWidth(piece, kDescriptionWidth);
    std::string line;
    if (more)
      line = Format(continued ? "  %s" : "%s", padded);
    else if (showAmount)
      line = Format(continued ? "  %s    $%8s\n" : "%s      $%8s\n", padded, amount);
    else
      line = Format(continued ? "  %s\n" : "%s\n", padded);
    text_ += Format("%s\n", line);
    lines_ += more ? 1 : 2;
    continued = true;
    // A full page continues on the next only when another charge follows.
    if (lines_ >= limit_ && anotherFollows) PageBreak();
  }
}

void ExportWriter::PageBreak() {
  text_ += Format("\n%s\n\f\n", "(continued on next page)");
  lines_ = 0;
  limit_ = kLaterPageLines;
  ++page_;
  text_ += Format("Invoice #%s (continued)\n", TextOf(invoice_.Number));
  text_ += Format("%08s  Page %i\n", TextOf(invoice_.Date), page_);
  text_ += Format("%s\n\n", kRule);
}

void ExportWriter::Closing() {
  text_ += Format("%s\n", kRule);
  text_ += Format("%s      $%8s\n", text::CopyFixedWidth("Total", kDescriptionWidth), Format("%3.2f", total_));
  std::string notes(TextOf(invoice_.PrintedNotes));
  if (notes.size() < 2) return;
  text_ += Format("\n%s\n\n", kRule);
  text_ += Format("%s\n", "Note:");
  std::string line;
  bool more = true;
  while (more) {
    more = text::TakeTextLine(notes, line, kNotesWidth);
    text_ += Format("%s\n", line);
  }
}

// Every line end becomes CR LF; a CR LF kept in the notes stays one.
std::string ExportWriter::Bytes() const {
  std::string bytes;
  bytes.reserve(text_.size() + text_.size() / 16);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\n' && (i == 0 || text_[i - 1] != '\r')) bytes += '\r';
    bytes += c;
  }
  return bytes;
}

}  // namespace

std::string InvoiceExportText(const store::Books& books, const store::InvoiceRecord& invoice) {
  ExportWriter writer(invoice);
  writer.Header(BilledClient(books, invoice.ClientNumber));
  writer.Charges(store::InvoiceCharges(books, invoice.Index));
  writer.Closing();
  return writer.Bytes();
}

void ExportInvoiceText(platform::Window caller, std::string_view fileName, store::InvoiceRecord invoice) {
  const platform::Window main = services::MainWindowOf(caller);
  // A name without a folder names a file of the data home, where the
  // program keeps its own files.
  const std::string path = fileName.starts_with('/') ? std::string(fileName)
                                                     : platform::WindowsDirectory() + "/" + std::string(fileName);
  // Written beside the file and renamed over it once whole, so that a
  // failed export leaves an old file as it was.
  store::PendingFile file(path);
  if (!file.Made().IsOk()) {
    services::Tell(main, "Error opening export file", platform::MbIcon::None);
    return;
  }
  platform::SetCursor(platform::CursorShape::Hourglass);
  store::Status put = file.Write(InvoiceExportText(services::WindowBooks, invoice));
  if (put.IsOk()) put = file.Commit();
  platform::SetCursor(platform::CursorShape::Arrow);
  if (!put.IsOk())
    services::Tell(main, "The export to " + std::string(fileName) + " is incomplete: the file could not be written whole.\n\n" +
                             put.reason + ".");
}

}  // namespace print
