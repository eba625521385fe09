#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/font_map.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/text_codec.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace platform {
namespace {

// The frame of a fixed-size window with a caption and a thin border, for
// when no window manager tells us its own.
constexpr int kClassicBorder = 1;
constexpr int kClassicCaption = 20;

// Hot spots of the program's cursors.
constexpr struct {
  const char* name;
  int x, y;
} kCursorHotSpots[] = {{"HAND", 9, 1}};

QCursor CursorResource(std::string_view name) {
  QImage img;
  if (std::optional<std::string> bytes = LoadResource(ResourceKind::Cursor, name))
    img.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
  if (img.isNull()) return QCursor(Qt::PointingHandCursor);
  int hx = 0, hy = 0;
  for (const auto& h : kCursorHotSpots)
    if (QString(h.name).compare(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                                Qt::CaseInsensitive) == 0) {
      hx = h.x;
      hy = h.y;
    }
  return QCursor(QPixmap::fromImage(img), hx, hy);
}

QPixmap PixmapResource(std::string_view name) {
  QPixmap pm;
  if (std::optional<std::string> bytes = LoadResource(ResourceKind::Icon, name))
    pm.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
  return pm;
}

// An icon in the sizes of the desktop's theme ("quorva-16" ... "quorva-256"),
// so that the desktop need not scale one image for its task bar, switcher
// and title bars; the icon of the one size named alone where there are none.
QIcon IconResource(const std::string& name) {
  constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};
  QIcon icon;
  for (const int size : kThemeSizes)
    if (QPixmap pm = PixmapResource(name + "-" + std::to_string(size)); !pm.isNull()) icon.addPixmap(pm);
  if (icon.isNull())
    if (QPixmap pm = PixmapResource(name); !pm.isNull()) icon.addPixmap(pm);
  return icon;
}

}  // namespace

Window CreateMainWindow(const WindowClass& cls, std::string_view title, Size outer) {
  auto s = std::make_shared<WindowState>();
  s->procedure = cls.procedure;
  s->outer = outer;
  s->className = cls.name;
  s->tmpl.name.clear();
  auto* w = new HostWidget(s, nullptr,
                           Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setWindowTitle(FromAnsi(title));
  w->setFont(MakeFont(DialogFont()));
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(cls.background.r, cls.background.g, cls.background.b));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
  w->setFocusPolicy(Qt::StrongFocus);
  if (const QIcon icon = IconResource(cls.icon); !icon.isNull()) {
    w->setWindowIcon(icon);
    // The program's other windows (the help viewer, message boxes) show the
    // main window's icon too.
    QApplication::setWindowIcon(icon);
  }
  w->setFixedSize(outer.cx - 2 * kClassicBorder, outer.cy - kClassicCaption - kClassicBorder);
  Message create;
  create.kind = Msg::Create;
  s->Send(create);
  return Window(s);
}

void ShowWindow(Window window) {
  if (!window.IsAlive()) return;
  const std::shared_ptr<WindowState>& s = window.State();
  QWidget* w = s->widget;
  w->show();
  w->activateWindow();
  w->raise();
  window.SetFocus();
}

void CreateChild(Window parent, const ControlTemplate& control, std::string_view cursor) {
  if (!parent.IsAlive()) return;
  QWidget* w = MakeControl(*parent.State(), control, QRect(control.x, control.y, control.cx, control.cy));
  if (!cursor.empty()) w->setCursor(CursorResource(cursor));
  w->show();
  NameControlsByLabels(*parent.State());
}

namespace {
bool g_inMessageLoop = false;
}

int RunMessageLoop() {
  g_inMessageLoop = true;
  int code = QApplication::exec();
  g_inMessageLoop = false;
  return code;
}

// Quitting outside the message loop would end every later modal loop at
// once, so the quit only reaches a running message loop.
void PostQuit(int exitCode) {
  QMetaObject::invokeMethod(
      qApp, [exitCode] { if (g_inMessageLoop) QApplication::exit(exitCode); }, Qt::QueuedConnection);
}

}  // namespace platform
