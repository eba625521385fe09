#include "clients/select_client.h"

#include <algorithm>
#include <array>

#include "accounts/payment_terms.h"
#include "accounts/send_preview.h"
#include "accounts/who_owes_what.h"
#include "clients/client_drop.h"
#include "clients/client_list.h"
#include "clients/client_text.h"
#include "clients/edit_client.h"
#include "clients/ids/SELECTCLIENT.h"
#include "platform/desktop.h"
#include "print/envelope.h"
#include "services/dialog_skeleton.h"
#include "services/message_boxes.h"
#include "services/list_font.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "setup/dial.h"
#include "store/clients.h"
#include "text/today.h"

namespace clients {
namespace {

using platform::Window;
using namespace ids::selectclient;

constexpr char kNoSelection[] = "<no selection>";
// What screen readers call the controls that no label names.
constexpr platform::ItemName kNames[] = {{kList, "Clients"}};

// The list always has the line selected that a screen reader is told is
// current, and the info pane shows that client: the client numbered
// `client` when it is listed, else the line at `row` (the nearest there
// is); "<no selection>" only for an empty list.
void SelectClient(Window d, int client, int row) {
  const int count = d.ListCount(kList);
  int at = client >= 0 ? d.ListFindData(kList, client) : -1;
  if (at < 0 && count > 0) at = std::clamp(row, 0, count - 1);
  d.ListSetSelection(kList, at);
  d.SetItemText(kInfo, at < 0 ? kNoSelection : FormatClientInfo(static_cast<std::int16_t>(d.ListData(kList, at))));
}

void Refill(Window d) { FillClientList(d, kList); }

void Edit(Window d, int n) {
  if (n >= 0) {
    store::ReadClient(services::WindowBooks, static_cast<std::int16_t>(n), services::CurrentClient);
    platform::DialogBox("EDITCLIENT", d, EDITCLIENT);
  }
  const int row = d.ListSelection(kList);
  Refill(d);
  SelectClient(d, n, row);
  d.SetFocusItem(kList);
}

// The new client's line is selected once it is saved; after Cancel the
// line that was.
void New(Window d, int n) {
  // A full or unreadable client file gets no new client: say so and stop.
  if (!services::ReportStoreFailure(d, store::PrepareNewClient(services::WindowBooks, services::CurrentClient))) return;
  const int row = d.ListSelection(kList);
  const std::int16_t slot = services::CurrentClient.Index;
  platform::DialogBox("EDITCLIENT", d, EDITCLIENT);
  Refill(d);
  SelectClient(d, d.ListFindData(kList, slot) >= 0 ? slot : n, row);
}

// Only this program changes the client file while it runs (its lock keeps
// other copies out), so the list is mended in place rather than read anew:
// a client deleted loses its line, and a No leaves every line as it was.
// After a failure the list is read again, to show what the file now holds.
// After a delete the line that took the deleted one's place is selected;
// after No the client stays selected.
void Delete(Window d, int n) {
  const int row = d.ListSelection(kList);
  if (n >= 0 && services::AskYesNo(d, "Ready to delete client.\nThis will delete all\ninvoices for this client.\n\nAre you sure?",
                                   platform::MbIcon::Stop, services::DefaultAnswer::No, services::kProgramCaption,
                                   ClientLine(static_cast<std::int16_t>(n)))) {
    platform::SetCursor(platform::CursorShape::Hourglass);
    store::Status done = store::DeleteClient(services::WindowBooks, static_cast<std::int16_t>(n));
    platform::SetCursor(platform::CursorShape::Arrow);
    const bool deleted = services::ReportStoreFailure(d, done);
    if (deleted) DropDeletedClient(d, kList, n);
    else Refill(d);
    SelectClient(d, -1, row);
    d.SetFocusItemTelling(kClose, deleted ? "Client deleted" : "Nothing deleted");
    return;
  }
  SelectClient(d, n, row);
  d.SetFocusItemTelling(kClose, n >= 0 ? "Nothing deleted" : "No client selected");
}

void Dial(Window d, int n) {
  if (n >= 0) {
    store::ReadClient(services::WindowBooks, static_cast<std::int16_t>(n), services::CurrentClient);
    platform::DialogBox("DIAL", d, setup::DIALPROC);
  } else {
    d.SetItemText(kInfo, kNoSelection);
  }
  d.SetFocusItem(kClose);
}

void Envelope(Window d, int n) {
  if (n < 0) {
    d.SetItemText(kInfo, kNoSelection);
    return;
  }
  services::EnvelopeClient = static_cast<std::int16_t>(n);
  platform::DialogBox("PRINTENVELOPE", d, print::PRINTENVELOPEPROC);
  d.SetFocusItem(kClose);
}

void CopyAddress(Window d, int n) {
  if (n >= 0) {
    platform::SetCursor(platform::CursorShape::Hourglass);
    CopyClientAddress(static_cast<std::int16_t>(n));
    platform::SetCursor(platform::CursorShape::Arrow);
    d.SetFocusItemTelling(kClose, "Address copied");
    return;
  }
  d.SetItemText(kInfo, kNoSelection);
  d.SetFocusItem(kClose);
}

void Close(Window d, int) { d.End(1); }

// The client's statement as of today, in its preview, ready to print or
// to mail.
template <accounts::PreviewStart Start>
void Statement(Window d, int n) {
  if (n < 0) {
    d.SetItemText(kInfo, kNoSelection);
    return;
  }
  const text::CalendarDay today = text::Today();
  accounts::OpenSendPreview(d, accounts::OutgoingDocument::OfStatement(static_cast<std::int16_t>(n),
                                                                        {today.month, today.day, today.year},
                                                                        accounts::PaymentTermsSetting()),
                            Start);
  d.SetFocusItem(kList);
}

void WhoOwesWhat(Window d, int) {
  accounts::OpenWhoOwesWhat(d);
  d.SetFocusItem(kList);
}

// Each command with the selected client, -1 with none.
template <void (*Run)(Window dialog, int client)>
void WithSelected(Window d) {
  Run(d, SelectedClient(d, kList));
}

// The list's context menu: commands of no button of the template.
constexpr int kStatementItem = 2001, kMailStatementItem = 2002, kWhoOwesWhatItem = 2003;
constexpr platform::MenuItem kListItems[] = {
    {kStatementItem, "&Statement\x85"}, {kMailStatementItem, "&Mail statement\x85"},
    {kWhoOwesWhatItem, "&Who owes what\x85"}};
constexpr services::ContextMenu kMenus[] = {{kList, kListItems}};

constexpr std::array<services::DialogCommand, 10> kCommands{{
    {kEdit, WithSelected<Edit>}, {kNew, WithSelected<New>}, {kDelete, WithSelected<Delete>},
    {kDial, WithSelected<Dial>}, {kEnvelope, WithSelected<Envelope>}, {kCopyAddress, WithSelected<CopyAddress>},
    {kClose, WithSelected<Close>},
    {kStatementItem, WithSelected<Statement<accounts::PreviewStart::Print>>},
    {kMailStatementItem, WithSelected<Statement<accounts::PreviewStart::Mail>>},
    {kWhoOwesWhatItem, WithSelected<WhoOwesWhat>},
}};

void Open(Window d) {
  d.NameItems(kNames);
  d.ShowItemAsChoiceOf(kInfo, kList);
  services::SetListFont(d, kList);
  FillClientList(d, kList);
  SelectClient(d, -1, 0);
  d.AcceptDroppedFiles(kList);
  // Dial stays enabled without a modem port: the dialing dialog tells the
  // user what to set up.
}

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(1),
    .menus = kMenus,
};

bool OnCommand(Window d, const platform::Message& m) {
  if (m.id == kList) {
    int n = SelectedClient(d, kList);
    if (m.notify == platform::Notify::SelChange && n >= 0)
      d.SetItemText(kInfo, FormatClientInfo(static_cast<std::int16_t>(n)));
    if (m.notify == platform::Notify::DblClk) d.PostCommand(kEdit);
    return true;
  }
  return services::AnswerCommonMessage(kDialog, d, m);
}

}  // namespace

bool SELECTCLIENT(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command:
      return OnCommand(d, m);
    case platform::Msg::DropFiles:
      // Files from the desktop: imported after asking; the list then shows them.
      if (ImportDroppedFiles(d, *m.files)) {
        Refill(d);
        SelectClient(d, -1, 0);
      }
      return true;
    default:
      return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace clients
