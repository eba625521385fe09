/*
 * Wraps Qt's cursor, clipboard and help window in plain functions, converting text between the
 * program's 8-bit encoding and Qt's strings. Two file-level variables carry state between calls:
 * the cursor shape last set and the one help viewer, made on first use. The Qt application must
 * exist before the cursor changes or a viewer opens.
 */
#include "platform/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QPointer>

#include "platform/message_box.h"
#include "platform/qt/help_window.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

CursorShape g_cursor = CursorShape::Arrow;
// Goes null by itself when the window is deleted, so the checks below never meet a dangling
// pointer.
QPointer<HelpWindow> g_help;

}  // namespace

void SetCursor(CursorShape shape) {
  // Qt stacks override cursors, so a repeated shape must stop here: two Hourglass calls push one
  // cursor, and a single Arrow removes it.
  if (shape == g_cursor) return;
  if (g_cursor == CursorShape::Hourglass) QApplication::restoreOverrideCursor();
  if (shape == CursorShape::Hourglass) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  g_cursor = shape;
}

CursorShape CurrentCursor() { return g_cursor; }

bool SetClipboardText(std::string_view text) {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c) return false;
  c->setText(FromAnsi(text), QClipboard::Clipboard);
  return true;
}

std::string ClipboardText() {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? ToAnsi(c->text(QClipboard::Clipboard)) : std::string();
}

bool OpenHelpIndex(Window owner, std::string_view helpFile) {
  // Beside the program in its build folder; in share/quorvane/ once installed.
  const QString name = QString::fromLatin1(helpFile.data(), static_cast<qsizetype>(helpFile.size()));
  const QString dir = QApplication::applicationDirPath();
  QString path = dir + "/" + name;
  if (!QFileInfo::exists(path) && QFileInfo::exists(dir + "/../share/quorvane/" + name))
    path = QFileInfo(dir + "/../share/quorvane/" + name).absoluteFilePath();
  // When neither place has the file, path still names the one beside the program, and the message
  // shows that.
  if (!QFileInfo::exists(path)) {
    MessageBoxRequest request;
    request.text = ToAnsi("Cannot find the help file " + path + ".");
    request.caption = "Help";
    request.icon = MbIcon::Exclamation;
    MessageBox(owner, request);
    return false;
  }
  if (!g_help) g_help = new HelpWindow();
  g_help->Open(path);
  g_help->show();
  g_help->raise();
  g_help->activateWindow();
  return true;
}

bool HelpViewerOpen() { return g_help && g_help->isVisible(); }

std::string HelpViewerSource() {
  // Empty while no viewer exists; a hidden one still reports its page.
  return g_help ? g_help->Browser()->source().toLocalFile().toStdString() : std::string();
}

void CloseHelpViewer() {
  if (g_help) g_help->close();
}

}  // namespace platform
