#pragma once
// Fills a dialog's list box with one line per client, in file order, each
// with its client number as item data.
#include "platform/window.h"

namespace clients {

void FillClientList(platform::Window dialog, platform::ListBoxId listId);

// After the client was deleted: its line goes, the others stay as they are
// and where they are shown, and nothing is selected.
void DropDeletedClient(platform::Window dialog, platform::ListBoxId listId, int client);

// The client number of the list's selected line, or -1 with none.
int SelectedClient(platform::Window dialog, platform::ListBoxId listId);

}  // namespace clients
