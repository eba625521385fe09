#pragma once
// What the dialog procedures answer alike, written once. A dialog states in
// a DialogSkeleton how it opens, what its command buttons do, its grey scheme
// and what the system menu's Close does; its procedure answers only the
// messages that are its own (a list's notices, a timer, a paint) and hands
// every other message to AnswerCommonMessage.
#include <span>

#include "platform/context_menu.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/colors.h"

namespace services {

// One command of a dialog: the control id that sends it and what it does.
// A dialog procedure looks the id up in its table instead of switching on
// numbers.
struct DialogCommand {
  int id;
  void (*run)(platform::Window dialog);
};

// What the system menu's Close (the title bar's close button, Alt+F4) does
// in a dialog.
struct SystemClose {
  enum class Way {
    LeftToPlatform,  // not answered: the dialog manager sends command 2
    Ends,            // the dialog ends with `value`
    RunsCommand,     // the table's command `value` runs, as its button would
    // An editor: with nothing changed since it opened, the command
    // `discard` runs; else "Save changes?" asks, and Yes runs `value` (OK),
    // No runs `discard` (Cancel), Cancel leaves the dialog open. The
    // controls `notChanges` hold no part of what is edited.
    AsksToSave,
  };
  Way way = Way::LeftToPlatform;
  int value = 0;
  int discard = 0;
  std::span<const int> notChanges = {};
};

constexpr SystemClose kCloseLeftToPlatform{};
constexpr SystemClose CloseEndsWith(int result) { return {SystemClose::Way::Ends, result}; }
constexpr SystemClose CloseRunsCommand(int id) { return {SystemClose::Way::RunsCommand, id}; }
constexpr SystemClose CloseAsksToSave(int ok, int cancel, std::span<const int> notChanges = {}) {
  return {SystemClose::Way::AsksToSave, ok, cancel, notChanges};
}

// A control's context menu (right button, Menu key, Shift+F10): each item
// runs the command of the dialog's table that it names, as that command's
// button would; an item's command needs no button of its own.
struct ContextMenu {
  int control;
  std::span<const platform::MenuItem> items;
};

struct DialogSkeleton {
  // Fills the controls when the dialog opens (nullptr: nothing to fill).
  // Init is answered true, so the dialog manager focuses the first tab
  // stop; a dialog that places the focus itself answers Init on its own.
  void (*init)(platform::Window dialog);
  // Commands whose id is in no row are not answered (Enter's 1 and Esc's 2
  // among them, unless a row names them).
  std::span<const DialogCommand> commands;
  GreyScheme look;
  SystemClose close;
  // The controls' context menus; a control with none keeps its own.
  std::span<const ContextMenu> menus = {};
};

// Answers from `skeleton` what every dialog answers alike: Init, a command of
// the table, the colour request in the skeleton's grey scheme, the drawing of
// the icon buttons, the system menu's Close and a control's context menu.
// Returns whether the message was answered; false for every other message.
bool AnswerCommonMessage(const DialogSkeleton& skeleton, platform::Window dialog, const platform::Message& m);

}  // namespace services
