#include "app/command_line.h"
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  // A command does its job without a window, and needs no display.
  if (app::IsCommandLine(argc, argv)) return app::RunCommandLine(argc, argv);
  platform::Application application(argc, argv);
  return app::RunQuorvane();
}
