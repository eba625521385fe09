/*
 * Fills in a platform message box request for two cases, a Yes/No question and a plain notice.
 */
#include "services/message_boxes.h"

#include <string>

namespace services {

bool AskYesNo(platform::Window owner, std::string_view text, platform::MbIcon icon, DefaultAnswer defaultAnswer,
              std::string_view caption, std::string_view description) {
  platform::MessageBoxRequest ask;
  ask.text = std::string(text);
  ask.description = std::string(description);
  ask.caption = std::string(caption);
  ask.icon = icon;
  ask.buttons = platform::MbButtons::YesNo;
  // Buttons count from 1 here: Yes is 1 and No is 2.
  ask.defaultButton = defaultAnswer == DefaultAnswer::Yes ? 1 : 2;
  // Whatever result is not Yes comes back as false, so a caller goes ahead only on an explicit
  // Yes.
  return platform::MessageBox(owner, ask) == platform::MbResult::Yes;
}

void Tell(platform::Window owner, std::string_view text, platform::MbIcon icon, std::string_view caption) {
  platform::MessageBoxRequest request;
  request.text = std::string(text);
  request.caption = std::string(caption);
  request.icon = icon;
  request.buttons = platform::MbButtons::Ok;
  platform::MessageBox(owner, request);
}

}  // namespace services
