#pragma once
// A second start of the desktop program in a Windows directory where a
// copy runs hands its launch over to that copy, which brings its window
// forward and ends the launcher's startup notification; the second start
// then ends. The one-instance lock (instance_lock.h) decides which copy is
// the second; this is only the way the two talk, a local socket of the
// running copy (in $XDG_RUNTIME_DIR, else in the Windows directory).
#include <functional>
#include <memory>
#include <string>

#include "platform/window.h"

namespace platform {

// What a launcher gives the program it starts, to end its startup
// notification and to let the window take the focus: the X11 startup ID
// (DESKTOP_STARTUP_ID) and the Wayland activation token
// (XDG_ACTIVATION_TOKEN); either may be empty.
struct Launch {
  std::string startupId;
  std::string activationToken;
};

// The launch of this process, as its environment gave it at the first
// call. The toolkit takes both variables out of the environment once the
// application exists, so the Application reads them before.
Launch LaunchOfThisProcess();

// The running copy's side: while it lives, each later start's launch
// arrives in `arrived`, called from the message loop.
class HandoverListener {
 public:
  HandoverListener(const std::string& directory, std::function<void(const Launch&)> arrived);
  ~HandoverListener();
  HandoverListener(const HandoverListener&) = delete;
  HandoverListener& operator=(const HandoverListener&) = delete;
  bool Listening() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A later start's side: gives `launch` to the copy running in `directory`
// and waits for it to take it; false when no copy answers.
bool HandOverLaunch(const std::string& directory, const Launch& launch);

// Brings the program forward for `launch`: the main window restored when
// minimised, raised and activated, or the top modal dialog when one is
// open; then the launcher's startup notification ends (on X11 the
// "remove" message for the startup ID; on Wayland the activation uses the
// token).
void BringForward(Window main, const Launch& launch);

}  // namespace platform
