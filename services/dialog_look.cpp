/*
 * Passes on the messages that dialogs answer alike: colour requests, icon button drawing and the
 * system menu's Close.
 */
#include "services/dialog_look.h"

#include "services/buttons.h"

namespace services {

bool AnswerDialogLook(GreyScheme scheme, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::CtlColor: return AnswerControlColor(scheme, m);
    case platform::Msg::DrawItem: return AnswerDrawItem(m);
    default: return false;
  }
}

bool AnswerSystemClose(const platform::Message& m, const std::function<void()>& close) {
  // Returning false here leaves close uncalled, so other system commands do not end the dialog.
  if (m.kind != platform::Msg::SysCommand || m.sysCommand != platform::SysCmd::Close) return false;
  close();
  return true;
}

}  // namespace services
