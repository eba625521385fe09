#include "clients/mini_select_client.h"

#include "clients/client_list.h"
#include "clients/ids/MINISELECTCLIENT.h"
#include "services/dialog_skeleton.h"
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

void PickSelected(platform::Window d) { Pick(d, SelectedClient(d, kList)); }
void PickNone(platform::Window d) { Pick(d, -1); }

constexpr services::DialogCommand kCommands[] = {{kOk, PickSelected}, {kCancel, PickNone}};

// The first client is selected, so that the line a screen reader says is
// current is the one OK picks.
void Open(platform::Window d) {
  d.NameItems(kNames);
  services::SetListFont(d, kList);
  FillClientList(d, kList);
  if (d.ListCount(kList) > 0) d.ListSetSelection(kList, 0);
}

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseRunsCommand(kCancel),
};

}  // namespace

bool MINISELECTCLIENT(platform::Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command:
      if (m.id == kList && m.notify == platform::Notify::DblClk) d.PostCommand(kOk);
      services::AnswerCommonMessage(kDialog, d, m);
      return true;  // every command counts as answered, Enter's and Esc's 1 and 2 too
    default:
      return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace clients
