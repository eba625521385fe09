#pragma once
// The program's message boxes: questions before a destructive command and
// the boxes that tell the user something, captioned "Quorvane" unless a
// caption is given.
#include <string_view>

#include "platform/message_box.h"
#include "platform/window.h"

namespace services {

inline constexpr std::string_view kProgramCaption = "Quorvane";

enum class DefaultAnswer { No, Yes };

// A Yes/No question; true on Yes. Destructive commands ask with No as the
// default, so that Enter alone never destroys anything. A description says
// to screen readers what the question is about ("Invoice #1002, ..."),
// where the text shown does not.
bool AskYesNo(platform::Window owner, std::string_view text, platform::MbIcon icon,
              DefaultAnswer defaultAnswer = DefaultAnswer::No, std::string_view caption = kProgramCaption,
              std::string_view description = {});

// A box with an OK button only: the stop icon for errors.
void Tell(platform::Window owner, std::string_view text, platform::MbIcon icon = platform::MbIcon::Stop,
          std::string_view caption = kProgramCaption);

}  // namespace services
