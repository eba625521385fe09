/*
 * Passes a dialog's colour and draw-item messages to the shared answerers and returns their
 * result; any other kind yields false.
 */
#include "app/dialog_look.h"

#include "app/buttons.h"

namespace app {

bool AnswerDialogLook(GreyScheme scheme, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::CtlColor: return AnswerControlColor(scheme, m);
    case platform::Msg::DrawItem: return AnswerDrawItem(m);
    default: return false;
  }
}

}  // namespace app
