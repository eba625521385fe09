#pragma once
// Context menus: a control's menu of commands, asked for with the right
// mouse button, the Menu key or Shift+F10. The platform sends the window's
// procedure Msg::ContextMenu with the control's id and where the menu goes
// (at the mouse, or at a list's caret row for the keys; a right click on a
// list row selects that row first, notifying as a click does). A procedure
// that has a menu for that control answers by showing it here; one that
// does not leaves the request unanswered, and the control keeps its own
// (an edit's Cut, Copy and Paste).
#include <span>

#include "platform/message.h"
#include "platform/window.h"

namespace platform {

struct MenuItem {
  int command;       // what choosing it sends; never 0
  const char* text;  // Windows-1252, '&' before its letter: what screen readers say
};

// Shows the menu where `request` (the Msg::ContextMenu) says, over the
// window, and runs it until the user chooses or leaves it. A menu asked for
// with a key opens with its first item active, so that a screen reader says
// it. Returns the chosen item's command, 0 when none was chosen (Esc, a
// click elsewhere).
int TrackContextMenu(Window w, const Message& request, std::span<const MenuItem> items);

}  // namespace platform
