#include "print/export_text.h"

#include <filesystem>

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/profile.h"
#include "print/invoice_document.h"
#include "services/program_state.h"
#include "services/owner_window.h"
#include "services/message_boxes.h"
#include "services/output_guard.h"
#include "store/whole_file.h"
#include "text/fixed_width.h"
#include "text/text_format.h"

namespace print {
namespace {

using text::Format;

constexpr int kDescriptionWidth = 55;
// The limits count charge lines and the empty line after each charge; header, total and notes are
// not counted.
constexpr int kFirstPageLines = 45;
constexpr int kLaterPageLines = 55;

// As wide as a charge line with its amount: 55 for the description, 6 blanks, the "$" and 8 for
// the number make 70.
const std::string kRule(70, '-');

// The text as written with "\n" line ends; the file gets CR LF for each.
class ExportWriter {
 public:
  explicit ExportWriter(const InvoiceDocument& document) : document_(document) {}

  void Header();
  void Charges();
  void Closing();
  std::string Bytes() const;

 private:
  void Charge(const PrintedCharge& charge, bool anotherFollows);
  void PageBreak();

  const InvoiceDocument& document_;
  std::string text_;
  int lines_ = 0;
  int limit_ = kFirstPageLines;
  int page_ = 1;
};

void ExportWriter::Header() {
  text_ += Format("Invoice #%s\nDate: %s\n\n", document_.number, document_.date);
  for (const std::string& line : document_.letterhead) text_ += Format("%s\n", line);
  text_ += Format("\n%s\n", "Bill To:");
  text_ += Format("%s\n", "--------");
  for (const std::string& line : document_.billTo.lines) text_ += Format("%s\n", line);
  if (!document_.billTo.attention.empty()) text_ += Format("%s\n", document_.billTo.attention);
  if (!document_.noteLine.empty()) text_ += Format("\n%s\n", document_.noteLine);
  text_ += Format("%s\n\n", kRule);
}

void ExportWriter::Charges() {
  const std::vector<PrintedCharge>& charges = document_.charges;
  for (std::size_t i = 0; i < charges.size(); ++i) Charge(charges[i], i + 1 < charges.size());
}

// One charge: its lines, the amount on the last when it is not 0.00, and an
// empty line after it. Later lines are indented whatever the page's setting.
void ExportWriter::Charge(const PrintedCharge& charge, bool anotherFollows) {
  constexpr bool kIndentLaterLines = true;
  for (std::size_t piece = 0; piece < charge.pieces.size(); ++piece) {
    const bool last = piece + 1 == charge.pieces.size();
    text_ += Format("%s\n", ChargeLineText(charge, piece, kIndentLaterLines) + (last ? "\n" : ""));
    lines_ += last ? 2 : 1;
    // A full page continues on the next only when another charge follows.
    if (lines_ >= limit_ && anotherFollows) PageBreak();
  }
}

void ExportWriter::PageBreak() {
  text_ += Format("\n%s\n\f\n", "(continued on next page)");
  lines_ = 0;
  limit_ = kLaterPageLines;
  ++page_;
  text_ += Format("Invoice #%s (continued)\n", document_.number);
  text_ += Format("%08s  Page %i\n", document_.date, page_);
  text_ += Format("%s\n\n", kRule);
}

void ExportWriter::Closing() {
  text_ += Format("%s\n", kRule);
  text_ += Format("%s      $%8s\n", text::CopyFixedWidth("Total", kDescriptionWidth),
                  Format("%3.2f", document_.total));
  if (document_.notes.empty()) return;
  text_ += Format("\n%s\n\n", kRule);
  text_ += Format("%s\n", "Note:");
  for (const std::string& line : document_.notes) text_ += Format("%s\n", line);
}

// Every line end becomes CR LF; a CR LF kept in the notes stays one.
std::string ExportWriter::Bytes() const {
  std::string bytes;
  bytes.reserve(text_.size() + text_.size() / 16);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    // The i == 0 test keeps text_[i - 1] inside the string. "a\nb\r\n" becomes "a\r\nb\r\n".
    if (c == '\n' && (i == 0 || text_[i - 1] != '\r')) bytes += '\r';
    bytes += c;
  }
  return bytes;
}

}  // namespace

std::string InvoiceExportText(const InvoiceDocument& document) {
  ExportWriter writer(document);
  writer.Header();
  writer.Charges();
  writer.Closing();
  return writer.Bytes();
}

std::string InvoiceExportText(const store::Books& books, const store::InvoiceRecord& invoice) {
  return InvoiceExportText(LoadInvoiceDocument(books, invoice));
}

void ExportInvoiceText(platform::Window caller, std::string_view fileName, store::InvoiceRecord invoice) {
  const platform::Window main = services::MainWindowOf(caller);
  // A name without a folder names a file of the folder the program was
  // started from, where the user looks for it; the message after writing
  // tells the whole path.
  const std::string path = fileName.starts_with('/') ? std::string(fileName)
                                                     : platform::StartFolder() + "/" + std::string(fileName);
  const services::OutputCheck check = services::CheckOutput(path, services::WindowBooks, platform::WindowsDirectory());
  if (!check.refusal.empty()) {
    services::Tell(main, "The invoice was not exported: " + check.refusal);
    return;
  }
  // Written beside the file and renamed over it once whole, so that a
  // failed export leaves an old file as it was.
  store::PendingFile file(path, check.newFileMode);
  if (!file.Made().IsOk()) {
    services::Tell(main, "Error opening export file", platform::MbIcon::None);
    return;
  }
  platform::SetCursor(platform::CursorShape::Hourglass);
  store::Status put = file.Write(InvoiceExportText(services::WindowBooks, invoice));
  if (put.IsOk()) put = file.Commit();
  platform::SetCursor(platform::CursorShape::Arrow);
  if (!put.IsOk()) {
    services::Tell(main, "The export to " + std::string(fileName) + " is incomplete: the file could not be written whole.\n\n" +
                             put.reason + ".");
    return;
  }
  services::Tell(main, "The invoice was exported to\n" + std::filesystem::path(path).lexically_normal().string(),
                 platform::MbIcon::Information);
}

}  // namespace print
