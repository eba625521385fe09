/*
 * Runs the picker dialog: it fills the list on Init, and each way of closing it goes through one
 * function that stores the result in the shared CurrentInvoice and ends the dialog. The caller
 * finds the choice there.
 */
#include "clients/mini_select_client.h"

#include "clients/client_list.h"
#include "clients/ids/MINISELECTCLIENT.h"
#include "services/dialog_look.h"
#include "services/list_font.h"
#include "services/program_state.h"

namespace clients {
namespace {

using namespace ids::miniselectclient;

// What screen readers call the controls that no label names.
constexpr platform::ItemName kNames[] = {{kList, "Clients"}};

void Pick(platform::Window d, int clientNumber) {
  services::CurrentInvoice.ClientNumber = static_cast<std::int16_t>(clientNumber);
  d.End(1);
}

}  // namespace

bool MINISELECTCLIENT(platform::Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      d.NameItems(kNames);
      services::SetListFont(d, kList);
      FillClientList(d, kList);
      return true;
    case platform::Msg::Command:
      // A double click only posts the OK command, which arrives as a later message and takes the
      // path below.
      if (m.id == kList && m.notify == platform::Notify::DblClk) d.PostCommand(kOk);
      if (m.id == kOk) Pick(d, SelectedClient(d, kList));
      // Cancelling overwrites the earlier client number with -1, just as OK does with no line
      // selected.
      if (m.id == kCancel) Pick(d, -1);
      return true;
    case platform::Msg::SysCommand:
      return services::AnswerSystemClose(m, [d] { Pick(d, -1); });
    default:
      return services::AnswerDialogLook(services::GreyScheme::DialogAndStatics, m);
  }
}

}  // namespace clients
