/*
 * Shows a picture with the program's name and version, centred on the screen, until a timer or
 * CloseSplash ends it. OpenSplash records the dialog in g_splash, and SPLASHPROC places it, starts
 * the timer and paints it. Whichever end comes first empties g_splash before destroying the
 * dialog, so the other finds nothing left to close.
 */
#include "app/splash.h"

#include "services/colors.h"

#include <string>

#include "quorvane_version.h"

namespace app {
namespace {

constexpr int kSplashTimer = 1;
constexpr int kSplashMilliseconds = 3000;

platform::Window g_splash;

platform::FontDesc SplashFont() {
  platform::FontDesc f;
  f.face = "Times New Roman";
  f.height = -9;
  f.width = 5;
  f.weight = 400;
  f.pitch = platform::Pitch::Variable;
  f.family = platform::Family::Roman;
  return f;
}

void Centre(platform::Window dialog) {
  // The client size is measured before the move, which then uses it as the size of the whole
  // window. With a client area 300 wide on a screen 1024 wide, the left edge is 512 - 150 = 362.
  platform::Size client = dialog.ClientSize();
  platform::Size screen = platform::ScreenSize();
  // The window becomes as large as its client area was, centred.
  dialog.Move(screen.cx / 2 - client.cx / 2, screen.cy / 2 - client.cy / 2, client.cx, client.cy);
}

void Paint(platform::DC& dc) {
  dc.DrawBitmap("QUORICO", 5, 5);
  // Lets the text be drawn without a filled box behind it.
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SelectFont(SplashFont());
  dc.TextOut(71, 5, std::string("Quorvane  Version ") + kQuorvaneVersion);
  // Puts the system font back, so the splash font does not stay selected in a context that belongs
  // to the caller.
  dc.SelectFont(platform::SystemFont());
}

}  // namespace

bool SPLASHPROC(platform::Window dialog, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      // What a screen reader says of the window the picture is: the
      // program's name and version, as the picture shows them.
      dialog.SetText("Quorvane");
      dialog.SetDescription(std::string("Version ") + kQuorvaneVersion + ", starting");
      Centre(dialog);
      dialog.SetTimer(kSplashTimer, kSplashMilliseconds);
      return true;
    case platform::Msg::Paint:
      if (m.dc) Paint(*m.dc);
      return true;
    case platform::Msg::CtlColor:
      return services::AnswerControlColor(services::GreyScheme::DialogAndStatics, m);
    case platform::Msg::Timer:
      // The timer would go on firing, so it is stopped at its first message, while the dialog
      // still exists.
      dialog.KillTimer(kSplashTimer);
      g_splash = platform::Window();
      dialog.Destroy();
      return true;
    default:
      return false;
  }
}

void OpenSplash(platform::Window mainWindow) { g_splash = platform::CreateDialog("SPLASH", mainWindow, SPLASHPROC); }

platform::Window SplashWindow() { return g_splash.IsAlive() ? g_splash : platform::Window(); }

void CloseSplash() {
  // The handle is copied and the global emptied first, so SplashWindow answers with an empty
  // handle even while the dialog is being destroyed. A second call does nothing.
  platform::Window s = g_splash;
  g_splash = platform::Window();
  if (s.IsAlive()) s.Destroy();
}

}  // namespace app
