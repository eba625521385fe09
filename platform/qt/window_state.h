#pragma once
// Internal: what the layer keeps for each window or dialog. Qt types live
// here, never in the public headers.
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/message.h"
#include "platform/window.h"

namespace platform {

class HostWidget;

struct ControlEntry {
  int id = -1;
  QPointer<QWidget> widget;
  ControlKind kind = ControlKind::LText;
  std::uint32_t style = 0;
  std::string text;  // Windows-1252, as set, mnemonic marks included
  int limit = -1;    // edit limit in characters, -1 for none
  std::string givenName;  // the name the dialog gives it for screen readers (UTF-8), kept when re-created
};

struct WindowState : std::enable_shared_from_this<WindowState> {
  QPointer<QWidget> widget;  // the HostWidget
  Procedure procedure = nullptr;
  Window parent;
  bool isDialog = false;
  std::string className;  // plain windows: the class they were made with
  bool modal = false;
  DialogTemplate tmpl;  // the template (dialogs) or an empty one (plain windows)
  std::vector<ControlEntry> controls;  // in creation (tab) order
  std::map<int, int> timers;  // our timer id -> Qt timer id
  std::optional<int> result;  // set by End
  QEventLoop* loop = nullptr;
  Size outer;              // the outer size asked for (plain windows)
  bool destroyed = false;
  // What the user could change, as KeepAsUnchanged found it: each control's
  // id and its value (an edit's text, a button's check, a list's choice).
  std::vector<std::pair<int, QString>> unchanged;

  // Sends a message to the window's procedure; false when unhandled.
  bool Send(const Message& m);
  ControlEntry* Control(int id);
  const ControlEntry* EntryOf(const QWidget* w) const;  // null when not one of ours
};

// The window of ours that a widget is part of: itself or the window it
// lies in; null when that window is not one of ours.
std::shared_ptr<WindowState> StateOf(const QWidget* w);

}  // namespace platform
