#pragma once
// The statement of account on paper and in a preview: the invoice page's
// measures and faces (print/page_layout.h), its lines set in the face of
// their kind. On a printer the owed invoices go on over as many pages as
// they need, each later page headed "Statement as of ... (continued)" with
// its page number and the column header again; the closing lines (the
// amounts by days past due, the total, the reminder) stay together.
#include "accounts/statement.h"
#include "platform/dc.h"
#include "print/draw_invoice.h"

namespace accounts {

inline constexpr char kStatementJobName[] = "Quorvane - Statement";

// Draws the statement on a surface of w by h device units, reading nothing.
// On the printer, inside a started document and page, it ends and starts
// pages itself; the caller ends the last page and the document. False when
// a face cannot be had: the surface is then cleared and nothing more drawn.
bool DrawStatement(platform::DC& dc, const StatementDocument& statement, int w, int h, print::InvoiceSurface surface);

// The statement as one print job on a printer's device context (or a PDF
// writer's); false when there is none or the job cannot start or end.
bool PrintStatement(platform::DC* dc, const StatementDocument& statement);

}  // namespace accounts
