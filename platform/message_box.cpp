#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <vector>

#include "platform/qt/host_widget.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

struct ButtonInfo {
  MbResult result;
  const char* text;
};

std::vector<ButtonInfo> ButtonsOf(MbButtons b) {
  switch (b) {
    case MbButtons::Ok: return {{MbResult::Ok, "OK"}};
    case MbButtons::OkCancel: return {{MbResult::Ok, "OK"}, {MbResult::Cancel, "Cancel"}};
    case MbButtons::YesNo: return {{MbResult::Yes, "&Yes"}, {MbResult::No, "&No"}};
    case MbButtons::YesNoCancel: return {{MbResult::Yes, "&Yes"}, {MbResult::No, "&No"}, {MbResult::Cancel, "Cancel"}};
    case MbButtons::RetryCancel: return {{MbResult::Retry, "&Retry"}, {MbResult::Cancel, "Cancel"}};
  }
  return {{MbResult::Ok, "OK"}};
}

QMessageBox::Icon IconOf(MbIcon i) {
  switch (i) {
    case MbIcon::None: return QMessageBox::NoIcon;
    case MbIcon::Stop: return QMessageBox::Critical;
    case MbIcon::Question: return QMessageBox::Question;
    case MbIcon::Exclamation: return QMessageBox::Warning;
    case MbIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int ButtonCount(MbButtons buttons) { return static_cast<int>(ButtonsOf(buttons).size()); }

MbResult ButtonResult(MbButtons buttons, int position) {
  std::vector<ButtonInfo> all = ButtonsOf(buttons);
  if (position < 1 || position > static_cast<int>(all.size())) position = 1;
  return all[static_cast<std::size_t>(position - 1)].result;
}

MbResult MessageBox(Window owner, const MessageBoxRequest& request) {
  if (std::optional<MbResult> answer = testseam::MessageBoxShown(owner, request)) return *answer;
  QWidget* parent = owner.IsAlive() ? owner.State()->widget.data() : nullptr;
  QMessageBox box(parent);
  box.setWindowTitle(FromAnsi(request.caption));
  box.setText(FromAnsi(request.text));
  box.setIcon(IconOf(request.icon));
  std::vector<ButtonInfo> all = ButtonsOf(request.buttons);
  std::vector<QPushButton*> made;
  for (const ButtonInfo& b : all) made.push_back(box.addButton(QString(b.text), QMessageBox::AcceptRole));
  int def = request.defaultButton >= 1 && request.defaultButton <= static_cast<int>(made.size()) ? request.defaultButton : 1;
  box.setDefaultButton(made[static_cast<std::size_t>(def - 1)]);
  if (owner.IsAlive()) {
    // The owner answers the colour request of its message boxes.
    CtlColors colors;
    Message m;
    m.kind = Msg::CtlColor;
    m.ctlKind = CtlKind::MsgBox;
    m.colors = &colors;
    owner.State()->Send(m);
    QPalette pal = box.palette();
    Color bg = colors.given ? colors.brush.color : SystemColor(SysColor::Window);
    pal.setColor(QPalette::Window, QColor(bg.r, bg.g, bg.b));
    box.setPalette(pal);
    box.setAutoFillBackground(true);
  }
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return all[i].result;
  // Closed without a button: Cancel where there is one, else the default.
  for (const ButtonInfo& b : all)
    if (b.result == MbResult::Cancel) return MbResult::Cancel;
  return all[static_cast<std::size_t>(def - 1)].result;
}

}  // namespace platform
