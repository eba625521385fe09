#include "clients/client_list.h"

#include "platform/services.h"
#include "store/clients.h"

namespace clients {

void FillClientList(platform::Window dialog, int listId) {
  dialog.ListReset(listId);
  platform::SetCursor(platform::CursorShape::Hourglass);
  for (const store::ClientListLine& line : store::ClientListLines()) {
    int at = dialog.ListAdd(listId, line.text);
    dialog.ListSetData(listId, at, line.clientNumber);
  }
  platform::SetCursor(platform::CursorShape::Arrow);
}

int SelectedClient(platform::Window dialog, int listId) {
  int sel = dialog.ListSelection(listId);
  return sel < 0 ? -1 : dialog.ListData(listId, sel);
}

}  // namespace clients
