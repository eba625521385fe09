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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
