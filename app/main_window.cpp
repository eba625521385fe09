/*
 * Runs the main window through one window procedure and two tables, one of child controls and one
 * of commands. Creating the window sets up the books that the dialogs work on and then makes the
 * children. A click arrives as a Command message and is looked up by id; a letter key is looked up
 * by its character and posted as that same command, so both routes end in the same function.
 * g_main holds the window from its creation until its destruction, and MainWindow hands it out
 * only while it is alive.
 */
#include "app/main_window.h"

#include <array>

#include "app/commands.h"
#include "app/data_file_setup.h"
#include "app/splash.h"
#include "platform/profile.h"
#include "platform/desktop.h"
#include "services/buttons.h"
#include "services/colors.h"
#include "services/list_font.h"
#include "services/program_state.h"
#include "services/settings.h"
#include "services/sounds.h"

namespace app {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// Set while the Create message is handled, so MainWindow can answer before CreateMainWindow has
// returned to its caller.
platform::Window g_main;

// The children, left to right, each picture button followed by its label
// (pixels of the client area).
const std::array<ControlTemplate, 10> kChildren{{
    {ControlKind::IconButton, kClientsCommand, "", 10, 10, 69, 69, platform::kTabStop, {}},
    {ControlKind::CText, 2001, "&Clients", 10, 80, 69, 16, 0, {}},
    {ControlKind::IconButton, kInvoicesCommand, "", 89, 10, 69, 69, platform::kTabStop, {}},
    {ControlKind::CText, 2002, "&Invoices", 89, 80, 69, 16, 0, {}},
    {ControlKind::IconButton, kReportsCommand, "", 168, 10, 69, 69, platform::kTabStop, {}},
    {ControlKind::CText, 2003, "&Reports", 168, 80, 69, 16, 0, {}},
    {ControlKind::IconButton, kSetupCommand, "", 247, 10, 69, 69, platform::kTabStop, {}},
    {ControlKind::CText, 2004, "&Setup", 247, 80, 69, 16, 0, {}},
    {ControlKind::PushButton, kExitCommand, "E&xit", 10, 103, 255, 22, platform::kTabStop, {}},
    {ControlKind::PushButton, kHelpCommand, "&Help", 265, 103, 50, 22, platform::kTabStop, {}},
}};

struct CommandEntry {
  int id;
  char key;
  void (*run)(platform::Window main);
};

// The close is posted rather than done at once, so the command's handler returns before the window
// goes.
void Exit(platform::Window main) { main.PostClose(); }
void Help(platform::Window main) { platform::OpenHelpIndex(main, "QUORVAN.HLP"); }

// Both lookups in WNDPROC go through this table, so a new command needs its entry here and, for
// the mouse, a child with the same id in kChildren.
const std::array<CommandEntry, 6> kCommands{{
    {kClientsCommand, 'C', OpenClients},
    {kInvoicesCommand, 'I', OpenInvoices},
    {kReportsCommand, 'R', OpenReports},
    {kSetupCommand, 'S', OpenSetup},
    {kExitCommand, 'X', Exit},
    {kHelpCommand, 'H', Help},
}};

void Create(platform::Window main) {
  g_main = main;
  OpenSplash(main);
  // The books of the data home, each data file made when missing; every
  // dialog's store operation goes to them. Start-up has told of a data file
  // that can be neither opened nor made before the window was made.
  const std::string home = platform::WindowsDirectory();
  ResolveDataFiles(home);
  // The books are set before the children exist, so no button can start a dialog without them.
  services::WindowBooks = BooksOfHome(home);
  for (const ControlTemplate& c : kChildren)
    platform::CreateChild(main, c, c.kind == ControlKind::IconButton ? "HAND" : "");
  services::ReleaseListFont();
  services::ResetProgramState();
  services::PlayChing();
}

// Undoes Create: the splash is closed in case its timer has not yet ended it, and g_main is
// emptied before the message loop is told to stop with status 0.
void Destroy() {
  services::ReleaseListFont();
  CloseSplash();
  g_main = platform::Window();
  platform::PostQuit(0);
}

}  // namespace

bool WNDPROC(platform::Window window, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Create:
      Create(window);
      return true;
    case platform::Msg::Destroy:
      Destroy();
      return true;
    case platform::Msg::Paint:
      return true;
    case platform::Msg::CtlColor:
      return services::AnswerControlColor(services::GreyScheme::MainWindow, m);
    case platform::Msg::DrawItem:
      if (m.draw) services::DrawPictureButton(*m.draw);
      return false;
    case platform::Msg::KeyUp:
      for (const CommandEntry& c : kCommands)
        if (m.id == c.key) {
          window.PostCommand(c.id);
          return true;
        }
      return false;
    case platform::Msg::Command:
      // An id that is not in the table, such as a label's 2001, runs nothing but still counts as
      // answered.
      for (const CommandEntry& c : kCommands)
        if (m.id == c.id && c.run) c.run(window);
      return true;
    default:
      return false;
  }
}

platform::Window CreateMainWindow() {
  platform::WindowClass cls;
  cls.name = "Quorvane";
  cls.icon = "quorva";
  cls.procedure = WNDPROC;
  cls.background = platform::SystemColor(platform::SysColor::ButtonFace);
  return platform::CreateMainWindow(cls, "Quorvane", {328, 152});
}

platform::Window MainWindow() { return g_main.IsAlive() ? g_main : platform::Window(); }

}  // namespace app
