#pragma once
// The typed messages a window or dialog procedure receives, and the
// procedure type itself. One procedure per window, one switch over `Msg`.
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/geometry.h"

namespace platform {

class Window;

enum class Msg {
  Create,      // a plain window is being created; children may be made now
  Init,        // a dialog's controls exist; answer true for the default focus
  Command,     // id = command or control id, notify = what happened
  SysCommand,  // sysCommand = which; unhandled Close becomes command 2 in dialogs
  CtlColor,    // ctlKind = who asks; fill *colors to give them
  DrawItem,    // *draw = the owner-drawn control to paint
  Timer,       // id = timer id
  Paint,       // dc = the client area's device context
  KeyUp,       // id = virtual-key code ('A'..'Z' for letters), alt = system key
  ContextMenu, // id = the control a menu is asked of (right button, Menu key,
               // Shift+F10); answer with TrackContextMenu (context_menu.h)
  DropFiles,   // id = the control files were dropped on, *files = their paths
               // (Window::AcceptDroppedFiles)
  Destroy,     // the window is going away
};

enum class Notify {
  None,
  Clicked,    // button pressed
  SelChange,  // list or combo selection changed
  DblClk,     // list item double-clicked
  Change,     // edit text changed
  SetFocus,
  KillFocus,
};

enum class SysCmd { Close, Minimize, Other };

// Control kinds of a colour request.
enum class CtlKind { MsgBox, Edit, ListBox, Button, Dialog, ScrollBar, Static };

struct CtlColors {
  bool given = false;  // the procedure set the three values below
  Color textBk{};
  Color text{};
  Brush brush{};
};

enum class DrawAction { DrawEntire, Select, Focus };

struct DrawItem {
  int id = 0;
  DrawAction action = DrawAction::DrawEntire;
  bool selected = false;  // pressed
  bool focus = false;
  bool disabled = false;
  Rect rc;  // the control's client rectangle
  DC* dc = nullptr;
};

struct Message {
  Msg kind = Msg::Command;
  int id = 0;
  Notify notify = Notify::None;
  SysCmd sysCommand = SysCmd::Other;
  CtlKind ctlKind = CtlKind::Dialog;
  CtlColors* colors = nullptr;
  DrawItem* draw = nullptr;
  DC* dc = nullptr;
  bool alt = false;
  // ContextMenu: where the menu goes, in the window's client coordinates,
  // and whether a key asked for it.
  Point at{};
  bool byKeyboard = false;
  // DropFiles: the paths of the files dropped, as the file system names them.
  const std::vector<std::string>* files = nullptr;
};

// Returns whether the message was handled. For Msg::Init, true asks the
// dialog manager to focus the first tab stop (a procedure that set the
// focus itself answers false).
using Procedure = bool (*)(Window window, const Message& message);

inline Message CommandMessage(int id, Notify n = Notify::Clicked) {
  Message m;
  m.kind = Msg::Command;
  m.id = id;
  m.notify = n;
  return m;
}

}  // namespace platform
