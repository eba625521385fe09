/*
 * Runs the modal preview of one outgoing document and the smaller dialog that asks for a PDF's
 * name. OpenSendPreview puts the document and the starting action in globals, because the dialog
 * procedures receive only a window and a message, and then opens the dialog. SENDPREVIEW paints
 * the page itself and passes other messages to the skeleton, whose tables lead to Open, Print,
 * SavePdf, Mail and Cancel. The name dialog answers through g_pdfName, where an empty string means
 * that nothing is to be saved.
 */
#include "accounts/send_preview.h"

#include <memory>
#include <string>

#include "accounts/ids/SENDPREVIEW.h"
#include "platform/desktop.h"
#include "platform/item_paint.h"
#include "platform/profile.h"
#include "print/ids/GETFILENAME.h"
#include "print/print_targets.h"
#include "services/dialog_skeleton.h"
#include "services/message_boxes.h"
#include "services/output_guard.h"
#include "services/owner_window.h"
#include "services/program_state.h"
#include "text/windows_1252.h"

namespace accounts {
namespace {

using platform::Window;
using namespace ids::sendpreview;

constexpr std::size_t kTypedBuffer = 4096;

// The preview's document while it is open; previews do not nest.
OutgoingDocument g_document;
PreviewStart g_start = PreviewStart::Print;
// The name the file name dialog leaves, empty after Cancel.
std::string g_pdfName;

// Hourglass while a document is made.
class Busy {
 public:
  Busy() { platform::SetCursor(platform::CursorShape::Hourglass); }
  ~Busy() { platform::SetCursor(platform::CursorShape::Arrow); }
  // A copy would have its own destructor and bring the arrow back while the work still runs.
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

void Print(Window d) {
  bool printed = false;
  {
    // The inner block ends before the result is told, so the printer DC is released and the arrow
    // is back when a message box opens.
    const Busy busy;
    std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
    printed = PrintDocument(dc.get(), services::WindowBooks, g_document, services::MainWindowOf(d));
  }
  if (!printed) {
    services::Tell(d, "Printer error!");
    return;
  }
  d.End(1);
}

void SavePdf(Window d) {
  // The name dialog shows this value first and then overwrites or clears it, so it has to be set
  // before DialogBox runs.
  g_pdfName = PdfNameOf(g_document);
  platform::DialogBox("GETFILENAME", d, PDFNAMEPROC);
  if (g_pdfName.empty()) return;
  const std::string path = PdfPathOf(g_pdfName);
  // The path is checked before anything is written; a refusal leaves the preview open, and
  // newFileMode from the same check goes on to WritePdf.
  const services::OutputCheck check = services::CheckOutput(path, services::WindowBooks, platform::WindowsDirectory());
  if (!check.refusal.empty()) {
    services::Tell(d, "The PDF was not saved: " + check.refusal);
    return;
  }
  std::string failed;
  {
    const Busy busy;
    failed = WritePdf(path, check.newFileMode, services::WindowBooks, g_document, services::MainWindowOf(d));
  }
  if (!failed.empty()) {
    services::Tell(d, "The PDF " + path + " could not be written: " + failed + ".");
    return;
  }
  services::Tell(d, "Saved as " + path + ".", platform::MbIcon::Information);
  d.End(1);
}

void Mail(Window d) {
  Mailed mailed;
  {
    const Busy busy;
    mailed = MailDocument(services::WindowBooks, g_document, std::string(), services::MainWindowOf(d));
  }
  if (!mailed.opened) {
    // The words are UTF-8 (a path, an address); the box takes Windows-1252.
    services::Tell(d, text::Utf8ToWindows1252(mailed.words, text::UnheldCharacters::kAsQuestionMarks).value_or(mailed.words));
    return;
  }
  d.End(1);
}

void Cancel(Window d) { d.End(0); }

constexpr services::DialogCommand kCommands[] = {
    {kPrint, Print}, {kSavePdf, SavePdf}, {kMail, Mail}, {kCancel, Cancel}, {2, Cancel}};

constexpr struct {
  PreviewStart start;
  int button;
} kStartButtons[] = {{PreviewStart::Print, kPrint}, {PreviewStart::SavePdf, kSavePdf}, {PreviewStart::Mail, kMail}};

constexpr platform::ItemName kNames[] = {{kPage, "Page"}};

void Open(Window d) {
  d.SetText(g_document.kind == OutgoingDocument::Kind::Invoice ? "Invoice Preview" : "Statement Preview");
  d.NameItems(kNames);
  platform::PaintItemInProcedure(d, kPage);
  d.SetItemDescription(kPage, DescriptionOf(services::WindowBooks, g_document));
  // Each PreviewStart has one row in kStartButtons, so one button gets the focus; a new value
  // without a row would leave the focus unset here.
  for (const auto& s : kStartButtons)
    if (s.start == g_start) d.SetFocusItem(s.button);
}

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(0),
};

// The file name dialog for a PDF: the name offered, OK or Enter takes it.
void AcceptName(Window d) {
  g_pdfName = d.ItemText(ids::getfilename::kName, kTypedBuffer);
  d.End(1);
}

void CancelName(Window d) {
  g_pdfName.clear();
  d.End(0);
}

void OpenName(Window d) {
  d.SetText("Save as PDF...");
  d.SetItemText(ids::getfilename::kName, g_pdfName);
}

constexpr services::DialogCommand kNameCommands[] = {
    {ids::getfilename::kOk, AcceptName}, {ids::getfilename::kCancel, CancelName}, {2, CancelName}};

// Closing the window has to run CancelName: ending the dialog alone would leave the offered name
// in g_pdfName, and SavePdf would go on to write the file.
constexpr services::DialogSkeleton kNameDialog{
    .init = OpenName,
    .commands = kNameCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseRunsCommand(ids::getfilename::kCancel),
};

}  // namespace

std::string PdfPathOf(std::string_view typed) {
  // With a start folder of /home/x, "Smith" becomes /home/x/Smith.pdf, while /tmp/a.pdf holds a
  // dot and begins with a slash and so stays as it is.
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".pdf";
  return name.starts_with('/') ? name : platform::StartFolder() + "/" + name;
}

bool SENDPREVIEW(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      services::AnswerCommonMessage(kDialog, d, m);
      return false;  // the focus is placed
    case platform::Msg::Paint:
      // The page size comes from the DC being painted on; a paint of another item or without a DC
      // draws nothing here.
      if (m.id == kPage && m.dc)
        PreviewDocument(*m.dc, services::WindowBooks, g_document, m.dc->DeviceCaps(platform::DeviceCap::HorzRes),
                        m.dc->DeviceCaps(platform::DeviceCap::VertRes), services::MainWindowOf(d));
      return true;
    default:
      return services::AnswerCommonMessage(kDialog, d, m);
  }
}

bool PDFNAMEPROC(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kNameDialog, d, m); }

void OpenSendPreview(Window owner, const OutgoingDocument& document, PreviewStart start) {
  // Both globals are set before DialogBox, since Open reads them while the dialog is being set up.
  g_document = document;
  g_start = start;
  platform::DialogBox("SENDPREVIEW", owner, SENDPREVIEW);
}

}  // namespace accounts
