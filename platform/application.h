#pragma once
// The running program's connection to the desktop. Make one before any
// window; it sets the classic look, the fonts and the dialog keyboard.
#include <memory>

namespace platform {

class Application {
 public:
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
