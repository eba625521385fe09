#pragma once
// The preview of what is sent to a client, "SENDPREVIEW": the first page
// of an invoice or a statement in a frame, and Print (on the default
// printer), Save as PDF (under a name asked in the file name dialog), Mail
// (a new message with the PDF attached) and Cancel. Each of the first
// three closes the preview once done; a failure is told and leaves it open.
#include "accounts/outgoing_document.h"
#include "platform/window.h"

namespace accounts {

enum class PreviewStart { Print, SavePdf, Mail };

// Opens the preview of `document`, modal over `owner`, with the focus on
// the button that `start` names.
void OpenSendPreview(platform::Window owner, const OutgoingDocument& document, PreviewStart start);

bool SENDPREVIEW(platform::Window dialog, const platform::Message& m);
bool PDFNAMEPROC(platform::Window dialog, const platform::Message& m);

// The name a typed PDF name is saved under: as typed when it holds a dot,
// else with ".pdf" added; a name without a folder is one of the folder the
// program was started from.
std::string PdfPathOf(std::string_view typed);

}  // namespace accounts
