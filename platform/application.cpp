#include "platform/application.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/instance_handover.h"
#include "platform/message_box.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/context_menu_requests.h"
#include "platform/qt/dialog_manager.h"
#include "platform/qt/font_map.h"

namespace platform {
namespace {

// The platform's first warning while the application is made: the reason
// when the display then cannot be opened.
QString g_startWarning;

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    // Six characters are compared, so a category such as "qt.qpa.plugin" matches too; later
    // warnings leave the first in place.
    if (g_startWarning.isEmpty() && std::strncmp(context.category ? context.category : "", "qt.qpa", 6) == 0)
      g_startWarning = text.trimmed();
    return;
  }
  const QByteArray reason = g_startWarning.toLocal8Bit();
  std::fprintf(stderr, "quorvane: cannot open the display%s%s\n", reason.isEmpty() ? "" : ": ", reason.constData());
  // Qt aborts the process once a handler returns from a fatal message, so the exit status has to
  // be given here.
  std::_Exit(1);
}

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) std::fprintf(stderr, "quorvane: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

struct Application::Impl {
  std::unique_ptr<QApplication> app;
  DialogManager* manager = nullptr;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // Read before Qt takes the launcher's startup ID out of the environment.
  (void)LaunchOfThisProcess();
  QApplication::setDesktopSettingsAware(false);
  const QtMessageHandler before = qInstallMessageHandler(WhileStarting);
  impl_->app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(before);
  // The window's class ("Quorvane", the desktop file's StartupWMClass) and
  // the desktop file it belongs to, by which the desktop ties the window to
  // its menu entry and icon.
  QApplication::setApplicationName("Quorvane");
  QGuiApplication::setDesktopFileName("org.quorvane.Quorvane");
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStyle* style = QStyleFactory::create("Windows")) QApplication::setStyle(style);
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QApplication::setFont(MakeFont(DialogFont()));
  // The classic desktop's selection colours.
  QPalette pal = QApplication::palette();
  pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
  pal.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  QApplication::setPalette(pal);
  InstallAccessibility();
  impl_->manager = new DialogManager(impl_->app.get());
  impl_->app->installEventFilter(impl_->manager);
  impl_->app->installEventFilter(new ContextMenuRequests(impl_->app.get()));
}

Application::~Application() = default;

void Application::SilenceToolkitMessages() { qInstallMessageHandler(Quiet); }

// The platform variable must be set before Ensure creates the application. Quiet goes in
// beforehand too, as the constructor puts back the handler it found.
void Application::EnsureWithoutDisplay() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SilenceToolkitMessages();
  SendMessageBoxesToStandardError();
  Ensure();
}

// QApplication keeps references to argc and argv, so both are static and outlive it.
void Application::Ensure() {
  static int argc = 1;
  static char name[] = "quorvane";
  static char* argv[] = {name, nullptr};
  static Application* app = new Application(argc, argv);
  (void)app;
}

}  // namespace platform
