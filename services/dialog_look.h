#pragma once
// The two requests every dialog answers alike: its colours, in its grey
// scheme, and the drawing of its icon buttons.
#include "platform/message.h"
#include "services/colors.h"

namespace services {

// True when the message was one of the two and has been answered.
bool AnswerDialogLook(GreyScheme scheme, const platform::Message& m);

}  // namespace services
