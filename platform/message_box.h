#pragma once
// Message boxes with the caption, text, icon, buttons and default button
// asked for. The owner's procedure gives their colours.
#include <string>
#include <string_view>

#include "platform/window.h"

namespace platform {

enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MbIcon { None, Stop, Question, Exclamation, Information };
enum class MbResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageBoxRequest {
  std::string text;     // Windows-1252; "\n" breaks lines
  std::string caption;
  MbIcon icon = MbIcon::None;
  MbButtons buttons = MbButtons::Ok;
  int defaultButton = 1;  // 1 first, 2 second, 3 third
  // What screen readers are told the box is about besides its text
  // (Windows-1252); empty for nothing more.
  std::string description;
};

MbResult MessageBox(Window owner, const MessageBoxRequest& request);

// From now on, no box is shown: its caption and text go to standard error
// and it returns its default button (for the program's commands).
void SendMessageBoxesToStandardError();

// The answer of a set's button at this position (1-based; the first for
// one the set does not have).
MbResult ButtonResult(MbButtons buttons, int position);

}  // namespace platform
