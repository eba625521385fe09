#pragma once
// The two requests every dialog answers alike: its colours, in its grey
// scheme, and the drawing of its icon buttons.
#include <functional>

#include "platform/message.h"
#include "services/colors.h"

namespace services {

// True when the message was one of the two and has been answered.
bool AnswerDialogLook(GreyScheme scheme, const platform::Message& m);

// The system menu's Close, answered by `close`; other system commands are
// left to the platform. Returns whether the message was answered.
bool AnswerSystemClose(const platform::Message& m, const std::function<void()>& close);

}  // namespace services
