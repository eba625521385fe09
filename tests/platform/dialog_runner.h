#pragma once
// For the control tests: runs a modal dialog from an inline template with
// the test acting as its user, and keeps the notifications its procedure
// received.
#include <functional>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/window.h"

namespace platform_test {

struct Notice {
  int id = 0;
  platform::Notify notify = platform::Notify::None;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Parses `templateText` (failing the test on an error), runs the dialog,
// calls `act` inside its modal loop and then ends it. Returns every command
// the procedure received, edit changes left out.
std::vector<Notice> RunDialog(const std::string& templateText, const std::function<void(platform::Window)>& act);

}  // namespace platform_test
