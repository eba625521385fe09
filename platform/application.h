#pragma once
// The running program's connection to the desktop. Make one before any
// window; it sets the classic look, the fonts and the dialog keyboard.
#include <memory>

namespace platform {

class Application {
 public:
  // When the display cannot be opened, says "quorvane: cannot open the
  // display" with the platform's reason on standard error and ends the
  // program with exit status 1.
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // For tests: the one application of the process, made on first use.
  static void Ensure();
  // For the program's commands: an application that draws (fonts, printer
  // pages) but shows no window and needs no display; message boxes write
  // their text to standard error and take their default answer.
  static void EnsureWithoutDisplay();
  // For the program's commands: Qt's own messages (warnings about the
  // runtime folder, a painter that could not begin) are not shown; a command
  // says in its own words what failed.
  static void SilenceToolkitMessages();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
