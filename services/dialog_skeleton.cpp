#include "services/dialog_skeleton.h"

#include "services/buttons.h"
#include "services/message_boxes.h"

namespace services {
namespace {

bool RunCommand(std::span<const DialogCommand> table, platform::Window dialog, int id) {
  for (const DialogCommand& c : table)
    if (c.id == id) {
      c.run(dialog);
      return true;
    }
  return false;
}

// Typed work is not thrown away without a word: an editor closed from its
// title bar with changes asks first.
bool AskToSave(const SystemClose& close, platform::Window dialog, std::span<const DialogCommand> table) {
  if (!dialog.ChangedSinceKept()) return RunCommand(table, dialog, close.discard);
  platform::MessageBoxRequest ask;
  ask.text = "Save changes?";
  ask.caption = std::string(kProgramCaption);
  ask.icon = platform::MbIcon::Question;
  ask.buttons = platform::MbButtons::YesNoCancel;
  ask.defaultButton = 1;
  switch (platform::MessageBox(dialog, ask)) {
    case platform::MbResult::Yes: return RunCommand(table, dialog, close.value);
    case platform::MbResult::No: return RunCommand(table, dialog, close.discard);
    default: return true;  // back to the dialog
  }
}

bool AnswerSystemClose(const SystemClose& close, platform::Window dialog, std::span<const DialogCommand> table) {
  switch (close.way) {
    case SystemClose::Way::Ends: dialog.End(close.value); return true;
    case SystemClose::Way::RunsCommand: return RunCommand(table, dialog, close.value);
    case SystemClose::Way::AsksToSave: return AskToSave(close, dialog, table);
    case SystemClose::Way::LeftToPlatform: return false;
  }
  return false;
}

// Shows the control's menu and runs the command chosen; a control without
// a menu is not answered.
bool AnswerContextMenu(std::span<const ContextMenu> menus, platform::Window dialog, const platform::Message& m,
                       std::span<const DialogCommand> table) {
  for (const ContextMenu& menu : menus)
    if (menu.control == m.id) {
      if (const int chosen = platform::TrackContextMenu(dialog, m, menu.items)) RunCommand(table, dialog, chosen);
      return true;
    }
  return false;
}

}  // namespace

bool AnswerCommonMessage(const DialogSkeleton& skeleton, platform::Window dialog, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      if (skeleton.init) skeleton.init(dialog);
      // An editor knows what it opened with, to ask before closing on changes.
      if (skeleton.close.way == SystemClose::Way::AsksToSave) dialog.KeepAsUnchanged(skeleton.close.notChanges);
      return true;
    case platform::Msg::Command: return RunCommand(skeleton.commands, dialog, m.id);
    case platform::Msg::CtlColor: return AnswerControlColor(skeleton.look, m);
    case platform::Msg::DrawItem: return AnswerDrawItem(m);
    case platform::Msg::SysCommand:
      return m.sysCommand == platform::SysCmd::Close && AnswerSystemClose(skeleton.close, dialog, skeleton.commands);
    case platform::Msg::ContextMenu: return AnswerContextMenu(skeleton.menus, dialog, m, skeleton.commands);
    default: return false;
  }
}

}  // namespace services
