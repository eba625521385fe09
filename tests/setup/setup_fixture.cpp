/*
 * Runs the program's main window on a temporary home directory and plays the user's part in its
 * dialogs. SetUp sets the environment before the application object is made, the helpers register
 * a dialog action and then click the command that leads to that dialog, and TearDown closes what
 * is left.
 */
#include "tests/setup/setup_fixture.h"

#include <cstdlib>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/serial_port.h"
#include "store/records.h"
#include "tests/store/store_fixture.h"

namespace setuptest {

namespace seam = platform::seam;

void SetupDialogs::SetUp() {
  ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  ::unsetenv(platform::kTestSerialPortsVariable);
  platform::Application::Ensure();
  seam::Enable();
}

void SetupDialogs::TearDown() {
  // A test may have closed the window itself, so only a live one is destroyed.
  if (main.IsAlive()) main.Destroy();
  seam::ProcessEvents();
  ::unsetenv(platform::kTestSerialPortsVariable);
}

std::string SetupDialogs::DataFileLines() const {
  // As start-up records the data files of the data home: relative to it.
  return "ClientFile=clients.db\nChargeFile=charges.db\nInvoiceFile=invoices.db\nStandardChargesFile=scharges.db\n";
}

void SetupDialogs::WriteSettings(const std::string& lines) {
  testsupport::WriteFile(SettingsPath(), "[Quorvane]\n" + DataFileLines() + lines);
}

std::string SetupDialogs::Settings() const { return testsupport::ReadFile(SettingsPath()); }

void SetupDialogs::StartProgram() {
  main = app::CreateMainWindow();
  platform::ShowWindow(main);
}

void SetupDialogs::InSetup(seam::DialogAction act) {
  if (!main.IsAlive()) StartProgram();
  seam::OnDialog("NAMEDIALOG", std::move(act));
  seam::Click(main, app::kSetupCommand);
}

void SetupDialogs::InDial(const char* phone1, const char* phone2, seam::DialogAction act) {
  store::ClientRecord c;
  store::SetText(c.Name, "Ann Archer");
  store::SetText(c.Company, "Acme");
  store::SetText(c.Phone1, phone1);
  store::SetText(c.Phone2, phone2);
  // Replaces the whole client file, so item 0 of the list is this client.
  store_test::WriteFile(home.path() / "clients.db", store_test::ImageOf(c));
  if (!main.IsAlive()) StartProgram();
  seam::OnDialog("SELECTCLIENT", [](platform::Window d) {
    seam::SelectItem(d, 100, 0);
    seam::Click(d, 913);
    EXPECT_EQ(d.FocusItem(), 905);
    seam::Click(d, 905);
  });
  // Both actions must be registered before the click below, since the SELECTCLIENT action itself
  // goes on to the DIAL dialog.
  seam::OnDialog("DIAL", std::move(act));
  seam::Click(main, app::kClientsCommand);
}

}  // namespace setuptest
