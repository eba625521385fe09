/*
 * Keeps a list box in step with the client store. Each line carries its client number as item
 * data, so a position is turned into a client through that data and not by counting lines, which
 * would go wrong once numbers have gaps.
 */
#include "clients/client_list.h"

#include <vector>

#include "platform/desktop.h"
#include "services/program_state.h"
#include "store/clients.h"

namespace clients {

void FillClientList(platform::Window dialog, platform::ListBoxId listId) {
  dialog.ListReset(listId);
  platform::SetCursor(platform::CursorShape::Hourglass);
  const std::vector<store::ClientListLine> clients = store::ClientListLines(services::WindowBooks);
  platform::ListLines lines;
  // A size estimate from the first line: 200 clients with a first text of 40 bytes reserve 8000.
  // The empty check keeps front() off an empty vector.
  lines.Reserve(clients.size(), clients.empty() ? 0 : clients.size() * clients.front().text.size());
  for (const store::ClientListLine& client : clients) lines.Add(client.text, client.clientNumber);
  dialog.ListFill(listId, std::move(lines));
  platform::SetCursor(platform::CursorShape::Arrow);
}

void DropDeletedClient(platform::Window dialog, platform::ListBoxId listId, int client) {
  // The lines are in file order, so their client numbers rise.
  int low = 0, high = dialog.ListCount(listId);
  // Finds the first line whose number is not below client: for 5 in 0, 2, 5, 7, low and high meet
  // at 2.
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (dialog.ListData(listId, mid) < client) low = mid + 1;
    else high = mid;
  }
  if (low < dialog.ListCount(listId) && dialog.ListData(listId, low) == client) dialog.ListDelete(listId, low);
  dialog.ListSetSelection(listId, -1);
}

int SelectedClient(platform::Window dialog, platform::ListBoxId listId) {
  int sel = dialog.ListSelection(listId);
  return sel < 0 ? -1 : dialog.ListData(listId, sel);
}

}  // namespace clients
