#pragma once
// The program's own push buttons: the main window's picture buttons and the
// dialogs' icon buttons. Both show a raised grey face that sinks, and
// clicks, when pressed.
#include "platform/message.h"

namespace services {

// Draws a main-window picture button (ids 1001 to 1004) on a draw request.
void DrawPictureButton(const platform::DrawItem& item);
// Draws a dialog icon button (ids 901 to 924) on a draw request.
void DrawIconButton(const platform::DrawItem& item);

// What every dialog procedure does with its owner-draw requests.
bool AnswerDrawItem(const platform::Message& m);

}  // namespace services
