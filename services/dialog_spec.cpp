/*
 * Answers a dialog's routine messages from one constant description of it. A command looks its id
 * up in the table and runs that row, and the system menu's Close may take the same path or end the
 * dialog directly. The boolean result travels back unchanged, so the calling procedure learns
 * whether anything here answered the message.
 */
#include "services/dialog_spec.h"

#include "services/buttons.h"

namespace services {
namespace {

bool RunCommand(std::span<const DialogCommand> table, platform::Window dialog, int id) {
  // The first row with the id wins, so a later duplicate would not run.
  for (const DialogCommand& c : table)
    if (c.id == id) {
      c.run(dialog);
      return true;
    }
  return false;
}

bool AnswerSystemClose(const SystemClose& close, platform::Window dialog, std::span<const DialogCommand> table) {
  switch (close.way) {
    case SystemClose::Way::Ends: dialog.End(close.value); return true;
    // An id without a row returns false, and Close then counts as unanswered.
    case SystemClose::Way::RunsCommand: return RunCommand(table, dialog, close.value);
    case SystemClose::Way::LeftToPlatform: return false;
  }
  return false;
}

}  // namespace

bool AnswerCommonMessage(const DialogSpec& spec, platform::Window dialog, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      if (spec.init) spec.init(dialog);
      return true;
    case platform::Msg::Command: return RunCommand(spec.commands, dialog, m.id);
    case platform::Msg::CtlColor: return AnswerControlColor(spec.look, m);
    case platform::Msg::DrawItem: return AnswerDrawItem(m);
    case platform::Msg::SysCommand:
      // System commands other than Close stop at the comparison and return false.
      return m.sysCommand == platform::SysCmd::Close && AnswerSystemClose(spec.close, dialog, spec.commands);
    default: return false;
  }
}

}  // namespace services
