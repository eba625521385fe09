#include "clients/client_list.h"

#include <vector>

#include "platform/services.h"
#include "store/clients.h"

namespace clients {

void FillClientList(platform::Window dialog, int listId) {
  dialog.ListReset(listId);
  platform::SetCursor(platform::CursorShape::Hourglass);
  std::vector<store::ClientListLine> clients = store::ClientListLines();
  std::vector<platform::ListLine> lines(clients.size());
  for (std::size_t i = 0; i < clients.size(); ++i) lines[i] = {std::move(clients[i].text), clients[i].clientNumber};
  dialog.ListFill(listId, std::move(lines));
  platform::SetCursor(platform::CursorShape::Arrow);
}

int SelectedClient(platform::Window dialog, int listId) {
  int sel = dialog.ListSelection(listId);
  return sel < 0 ? -1 : dialog.ListData(listId, sel);
}

}  // namespace clients
