#include "clients/edit_client.h"

#include <cstring>

#include "clients/ids/EDITCLIENT.h"
#include "services/dialog_skeleton.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "store/clients.h"
#include "text/text_format.h"

namespace clients {
namespace {

using platform::Window;
using store::ClientRecord;
using namespace ids::editclient;

// Each edit with its field; what can be typed is limited to the field.
struct Field {
  platform::EditId id;
  char* (*of)(ClientRecord&);
  std::size_t width;
};

#define CLIENT_FIELD(id, member) \
  Field { id, [](ClientRecord& c) -> char* { return c.member; }, sizeof(ClientRecord::member) }

const Field kFields[] = {
    CLIENT_FIELD(kName, Name),     CLIENT_FIELD(kCompany, Company), CLIENT_FIELD(kAddress1, Address1),
    CLIENT_FIELD(kAddress2, Address2), CLIENT_FIELD(kCity, City), CLIENT_FIELD(kState, State),
    CLIENT_FIELD(kZip, Zip),       CLIENT_FIELD(kPhone1, Phone1),   CLIENT_FIELD(kPhone2, Phone2),
    CLIENT_FIELD(kFax, Fax),       CLIENT_FIELD(kNotes, Notes),
};

#undef CLIENT_FIELD

void Open(Window d) {
  for (const Field& f : kFields) {
    char* text = f.of(services::CurrentClient);
    d.SetItemText(f.id, std::string(text, strnlen(text, f.width)));
    d.LimitItemText(f.id, static_cast<int>(f.width - 1));
  }
  d.SetItemText(kNumber, text::Format("Client Number %i", services::CurrentClient.Index + 1));
}

// A leading '~' is how the client file marks a deleted client: a name or
// company that began with one would be hidden or overwritten.
bool RefuseDeletionMark(Window d, const ClientRecord& c) {
  int id = c.Name[0] == store::kDeletedClientMark      ? kName
           : c.Company[0] == store::kDeletedClientMark ? kCompany
                                                       : 0;
  if (id == 0) return false;
  services::Tell(d, "A name or company cannot begin with \"~\".\n\nPlease change its first character.");
  d.SetFocusItem(id);
  return true;
}

void Save(Window d) {
  ClientRecord edited = services::CurrentClient;
  for (const Field& f : kFields) {
    std::string text = d.ItemText(f.id, f.width);
    char* field = f.of(edited);
    // Bytes after the text's NUL keep what they held.
    text.copy(field, text.size());
    field[text.size()] = '\0';
  }
  if (RefuseDeletionMark(d, edited)) return;
  // A write that fails leaves the editor open with what the user typed.
  if (!services::ReportStoreFailure(d, store::WriteClient(services::WindowBooks, edited.Index, edited))) return;
  services::CurrentClient = edited;
  d.End(1);
}

void Cancel(Window d) { d.End(1); }

constexpr services::DialogCommand kCommands[] = {{kOk, Save}, {kCancel, Cancel}};

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseAsksToSave(kOk, kCancel),
};

}  // namespace

bool EDITCLIENT(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

}  // namespace clients
