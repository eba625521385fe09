#pragma once
// Fills a dialog's list box with one line per client, in file order, each
// with its client number as item data.
#include "platform/window.h"

namespace clients {

void FillClientList(platform::Window dialog, platform::ListBoxId listId);

// The client number of the list's selected line, or -1 with none.
int SelectedClient(platform::Window dialog, platform::ListBoxId listId);

}  // namespace clients
