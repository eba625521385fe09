#pragma once
// The two requests every dialog answers alike: its colours, in its grey
// scheme, and the drawing of its icon buttons.
#include "app/colors.h"
#include "platform/message.h"

namespace app {

// True when the message was one of the two and has been answered.
bool AnswerDialogLook(GreyScheme scheme, const platform::Message& m);

}  // namespace app
