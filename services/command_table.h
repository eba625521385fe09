#pragma once
// The command-table form of a dialog's command answer: each command the
// dialog answers is one row, the control id that sends it with what it
// does, and the dialog procedure looks the id up instead of switching on
// numbers.
#include <iterator>

#include "platform/window.h"

namespace services {

template <typename Run>
struct Command {
  int id;
  Run run;
};

// The commonest row: a command that takes the dialog.
using DialogCommand = Command<void (*)(platform::Window dialog)>;

// The row of `id` in a table of Commands, or nullptr.
template <typename Table>
auto FindCommand(const Table& table, int id) -> decltype(&*std::begin(table)) {
  for (const auto& c : table)
    if (c.id == id) return &c;
  return nullptr;
}

// Runs the command of `id` on the dialog; false when the table has none.
template <typename Table>
bool RunCommand(const Table& table, platform::Window dialog, int id) {
  const DialogCommand* c = FindCommand(table, id);
  if (c) c->run(dialog);
  return c != nullptr;
}

}  // namespace services
