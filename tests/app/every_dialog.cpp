/*
 * Walks through the whole user interface by scripted clicks and shows each opened window to a
 * callback. It first writes small data files, then opens the main window and sends it one command
 * after another. For each dialog a handler is registered under the template's name before the
 * click that opens it; the handler calls the callback, opens further dialogs from inside in the
 * same way, and ends by clicking a button that closes its own dialog. Because some templates are
 * opened twice, a handler is registered anew right before each opening.
 */
#include "tests/app/every_dialog.h"

#include "app/main_window.h"
#include "platform/test_seam.h"
#include "store/records.h"
#include "tests/store/store_fixture.h"

namespace app_test {
namespace {

namespace seam = platform::seam;
using platform::Window;

template <class Record>
store_test::Bytes Images(std::initializer_list<Record> records) {
  // The images follow each other in list order with nothing between them, so a record's place in
  // the list is its place in the file.
  store_test::Bytes out;
  for (const Record& r : records) {
    const store_test::Bytes image = store_test::ImageOf(r);
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}

void WriteDataFiles(const std::string& home) {
  store::ClientRecord c;
  store::SetText(c.Name, "Jo Smith");
  store::SetText(c.Company, "Smith & Sons Hardware");
  store::SetText(c.Address1, "12 Main Street");
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62704");
  store::SetText(c.Phone1, "217-555-0142");
  store::SetText(c.Phone2, "1-800-555-0199");
  store_test::WriteFile(home + "/clients.db", Images({c}));
  store::InvoiceRecord i;
  // Records are linked by position counted from zero: this invoice belongs to the first client
  // written above, and both charges below carry InvoiceIndex 0 for this one invoice.
  i.ClientNumber = 0;
  store::SetText(i.Date, "12/25/93");
  store::SetText(i.Number, "00001234");
  i.Paid = 'A';
  store_test::WriteFile(home + "/invoices.db", Images({i}));
  store::ChargeRecord a, b;
  a.InvoiceIndex = b.InvoiceIndex = 0;
  a.Position = 0;
  b.Position = 1;
  store::SetText(a.Description, "Hinges, brass, 3 in.");
  // This amount, 7.25 and 25.0 are exact in binary floating point, so no rounding enters the
  // files.
  a.Amount = 1234.5f;
  store::SetText(b.Description, "Screws");
  b.Amount = 7.25f;
  store_test::WriteFile(home + "/charges.db", Images({a, b}));
  store::ChargeRecord s;
  store::SetText(s.Description, "Delivery");
  s.Amount = 25.0f;
  store_test::WriteFile(home + "/scharges.db", Images({s}));
}

}  // namespace

Window VisitEveryDialog(const std::string& home, const std::function<void(const std::string&, Window)>& look) {
  // Comes before the main window is created, so that the program finds the files whenever it first
  // reads them.
  WriteDataFiles(home);
  Window main = app::CreateMainWindow();
  platform::ShowWindow(main);
  look("main window", main);

  // This only registers the handler; it runs during the click on kClientsCommand below. The inner
  // lambdas capture d by reference, which holds because they run during clicks made while this
  // handler is still active.
  seam::OnDialog("SELECTCLIENT", [&](Window d) {
    seam::SelectItem(d, 100, 0);
    look("SELECTCLIENT", d);
    seam::OnDialog("EDITCLIENT", [&](Window e) {
      look("EDITCLIENT", e);
      seam::Click(e, 912);
    });
    seam::Click(d, 919);
    seam::SelectItem(d, 100, 0);  // the editor's return refilled the list
    seam::OnDialog("PRINTENVELOPE", [&](Window e) {
      look("PRINTENVELOPE", e);
      seam::Click(e, 101);
    });
    seam::Click(d, 914);
    // Selected again after the envelope dialog, so that the dial button has a client to work on.
    seam::SelectItem(d, 100, 0);
    seam::OnDialog("DIAL", [&](Window e) {
      look("DIAL", e);
      seam::Click(e, 208);
    });
    seam::Click(d, 913);
    // The list's context menu: a statement's preview, and who owes what.
    seam::OnContextMenu([] { seam::PickMenuItem("Statement\xE2\x80\xA6"); });
    seam::OnDialog("SENDPREVIEW", [&](Window e) {
      look("SENDPREVIEW statement", e);
      seam::Click(e, 104);
    });
    // The menu choice and the preview's handler must both be in place before this call, since the
    // menu and the dialog come up within it. The walk asks for its three context menus in three
    // ways: right click, Shift+F10 and the menu key.
    seam::AskContextMenu(d, 100, seam::MenuRequest::RightClick, 0);
    seam::OnContextMenu([] { seam::PickMenuItem("Who owes what\xE2\x80\xA6"); });
    seam::OnDialog("REPORT", [&](Window e) {
      look("REPORT who owes what", e);
      seam::Click(e, 905);
    });
    seam::AskContextMenu(d, 100, seam::MenuRequest::ShiftF10);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kClientsCommand);

  seam::OnDialog("SELECTINVOICE", [&](Window d) {
    seam::SelectItem(d, 100, 0);
    look("SELECTINVOICE", d);
    seam::OnDialog("MINISELECTCLIENT", [&](Window e) {
      look("MINISELECTCLIENT", e);
      seam::Click(e, 201);
    });
    seam::Click(d, 923);
    seam::OnDialog("EDITINVOICE", [&](Window e) {
      look("EDITINVOICE", e);
      seam::OnDialog("EDITCHARGE", [&](Window c) {
        look("EDITCHARGE", c);
        seam::Click(c, 902);
        // The same window is looked at a second time after button 902 has changed what it shows.
        // No new dialog opens, so no new handler is needed.
        look("EDITCHARGE standard", c);
        seam::Click(c, 912);
      });
      seam::Click(e, 909);
      seam::Click(e, 905);
    });
    seam::Click(d, 922);
    seam::OnDialog("PRINTPREV", [&](Window e) {
      look("PRINTPREV", e);
      seam::Click(e, 912);
    });
    seam::Click(d, 906);
    seam::OnContextMenu([] { seam::PickMenuItem("Save as PDF\xE2\x80\xA6"); });
    seam::OnDialog("SENDPREVIEW", [&](Window e) {
      look("SENDPREVIEW", e);
      seam::Click(e, 104);
    });
    seam::AskContextMenu(d, 100, seam::MenuRequest::MenuKey);
    seam::OnDialog("GETFILENAME", [&](Window e) {
      look("GETFILENAME", e);
      seam::Click(e, 101);
    });
    seam::Click(d, 916);
    // Queued before the click on 917, because the message box appears during that click and the
    // date dialog follows only after the answer.
    seam::AnswerMessageBox(platform::MbResult::Yes);  // the purge's warning
    seam::OnDialog("DATE", [&](Window e) {
      look("DATE purge", e);
      seam::Click(e, 912);
    });
    seam::Click(d, 917);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kInvoicesCommand);

  seam::OnDialog("DATE", [&](Window d) {
    look("DATE", d);
    seam::Click(d, 204);
    seam::Click(d, 924);
  });
  // Registered before the command is sent, like the DATE handler above: one click on
  // kReportsCommand leads through both dialogs, the report following once the date dialog is
  // closed with 924.
  seam::OnDialog("REPORT", [&](Window d) {
    look("REPORT", d);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kReportsCommand);

  seam::OnDialog("NAMEDIALOG", [&](Window d) {
    look("NAMEDIALOG", d);
    seam::Click(d, 912);
  });
  seam::Click(main, app::kSetupCommand);
  return main;
}

}  // namespace app_test
