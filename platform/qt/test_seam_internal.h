#pragma once
// Internal: where the dialog and message-box code calls the test seam.
#include <optional>

class QWidget;

#include "platform/message_box.h"
#include "platform/window.h"

namespace platform::testseam {

void DialogOpened(Window dialog);
// An answer when the seam is enabled; nothing when a user is to be asked.
std::optional<MbResult> MessageBoxShown(Window owner, const MessageBoxRequest& request);
// With real message boxes: the box is about to run its loop; its answer.
void RealMessageBoxOpening(QWidget* box);
void MessageBoxAnswered(MbResult answer);
// A control's accessible name changed and was announced.
void AccessibleNameChanged(QWidget* w);

}  // namespace platform::testseam
