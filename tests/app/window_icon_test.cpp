// How the desktop knows the program's windows: the desktop file they belong
// to, and the program's icon in the sizes of the desktop's theme, with a
// transparent background, on the main window and on the help viewer alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/test_seam.h"
#include "tests/support/temp_dir.h"

namespace {

QWidget* TopLevel(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// The value of `key` in the source's desktop file.
std::string DesktopEntry(const std::string& key) {
  std::ifstream in(QUORVANE_SOURCE_DIR "/resources/desktop/org.quorvane.Quorvane.desktop");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

void ExpectTheProgramsIcon(const QIcon& icon) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corner shows the background";
    EXPECT_EQ(image.pixelColor(size / 3, size / 3).alpha(), 255) << "the page is opaque";
  }
}

class WindowIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    platform::seam::Enable();
    main = app::CreateMainWindow();
    platform::ShowWindow(main);
    platform::seam::ProcessEvents();
  }
  void TearDown() override {
    platform::CloseHelpViewer();
    if (main.IsAlive()) main.Destroy();
    platform::seam::ProcessEvents();
  }
  testsupport::TempDir home;
  platform::Window main;
};

TEST_F(WindowIcon, TheWindowsBelongToTheMenuEntry) {
  // On Wayland the desktop file's name is the window's app id; on X11 the
  // window's class is the application's name, which the entry names.
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString() + ".desktop", "org.quorvane.Quorvane.desktop");
  EXPECT_EQ(QApplication::applicationName().toStdString(), DesktopEntry("StartupWMClass"));
  EXPECT_EQ(DesktopEntry("Icon"), "org.quorvane.Quorvane");
}

TEST_F(WindowIcon, TheMainWindowAndTheHelpViewerShowTheProgramsIconInEverySize) {
  QWidget* window = TopLevel("Quorvane");
  ASSERT_NE(window, nullptr);
  ExpectTheProgramsIcon(window->windowIcon());

  ASSERT_TRUE(platform::OpenHelpIndex(main, "QUORVAN.HLP"));
  QWidget* help = TopLevel("Quorvane Help");
  ASSERT_NE(help, nullptr);
  ExpectTheProgramsIcon(help->windowIcon());
}

}  // namespace
