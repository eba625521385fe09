#include "app/command_line.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/profile.h"

int main(int argc, char** argv) {
  // The data home is fixed here, before anything changes the working
  // directory, for the window and every command alike.
  platform::SettleWindowsDirectory();
  // A command does its job without a window, and needs no display.
  if (app::IsCommandLine(argc, argv)) return app::RunCommandLine(argc, argv);
  platform::Application application(argc, argv);
  return app::RunQuorvane();
}
