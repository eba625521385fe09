#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdio>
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

MbResult Answer(const std::vector<ButtonInfo>& all, const std::vector<QPushButton*>& made,
                const QAbstractButton* clicked, int def) {
  for (std::size_t i = 0; i < made.size(); ++i)
    if (clicked == made[i]) return all[i].result;
  // Closed without a button: Cancel where there is one, else the default.
  for (const ButtonInfo& b : all)
    if (b.result == MbResult::Cancel) return MbResult::Cancel;
  return all[static_cast<std::size_t>(def - 1)].result;
}

// A message box that answers the letter of a button's mnemonic, with or
// without Alt, by pressing that button at once.
class LetterBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  std::vector<std::pair<QChar, QPushButton*>> letters;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
      QChar letter('a' + (e->key() - Qt::Key_A));
      for (const auto& [l, button] : letters)
        if (l == letter) {
          button->click();
          return;
        }
    }
    QMessageBox::keyPressEvent(e);
  }
};

// The letter after the single '&' of a button text.
QChar MnemonicLetter(const char* text) {
  for (const char* p = text; p[0] && p[1]; ++p)
    if (p[0] == '&') return QChar(p[1]).toLower();
  return QChar();
}

}  // namespace

MbResult ButtonResult(MbButtons buttons, int position) {
  std::vector<ButtonInfo> all = ButtonsOf(buttons);
  if (position < 1 || position > static_cast<int>(all.size())) position = 1;
  return all[static_cast<std::size_t>(position - 1)].result;
}

namespace {
bool g_toStandardError = false;
}  // namespace

void SendMessageBoxesToStandardError() { g_toStandardError = true; }

MbResult MessageBox(Window owner, const MessageBoxRequest& request) {
  if (std::optional<MbResult> answer = testseam::MessageBoxShown(owner, request)) return *answer;
  if (g_toStandardError) {
    std::string text = request.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::fputs((FromAnsi(request.caption + ": " + text).toUtf8().toStdString() + "\n").c_str(), stderr);
    return ButtonResult(request.buttons, request.defaultButton);
  }
  QWidget* parent = owner.IsAlive() ? owner.State()->widget.data() : nullptr;
  LetterBox box(parent);
  box.setWindowTitle(FromAnsi(request.caption));
  box.setText(FromAnsi(request.text));
  box.setIcon(IconOf(request.icon));
  if (!request.description.empty()) {
    // A screen reader reads the box's text label: it reads the text and,
    // on a line of its own, what the box is about.
    const QString about = FromAnsi(request.description);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      label->setAccessibleName(FromAnsi(request.text) + QStringLiteral("\n") + about);
  }
  std::vector<ButtonInfo> all = ButtonsOf(request.buttons);
  std::vector<QPushButton*> made;
  for (const ButtonInfo& b : all) {
    QPushButton* button = box.addButton(QString(b.text), QMessageBox::AcceptRole);
    // The box takes its letters itself (LetterBox), at once and without Alt too.
    button->setShortcut(QKeySequence());
    if (QChar letter = MnemonicLetter(b.text); !letter.isNull()) box.letters.push_back({letter, button});
    // Esc answers Cancel, or the single OK; a Yes/No box has no answer for it.
    if (b.result == MbResult::Cancel || all.size() == 1) box.setEscapeButton(button);
    made.push_back(button);
  }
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
  testseam::RealMessageBoxOpening(&box);
  box.exec();
  // The keyboard goes back to the window that asked, or, while a modal
  // dialog above it is still open (a box the main window owns, asked from
  // a dialog), to that dialog.
  QWidget* back = QApplication::activeModalWidget();
  if (!back && owner.IsAlive()) back = owner.State()->widget;
  if (back) back->activateWindow();
  MbResult answer = Answer(all, made, box.clickedButton(), def);
  testseam::MessageBoxAnswered(answer);
  return answer;
}

}  // namespace platform
