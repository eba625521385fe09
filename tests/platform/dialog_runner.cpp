/*
 * Runs a parsed template as a modal dialog and collects the commands its procedure receives.
 * RunDialog empties the shared list before the dialog opens, RUNNERPROC fills it while the loop
 * runs, and a copy is returned after the end. Since the list is shared, runs must not nest.
 */
#include "dialog_runner.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"

namespace platform_test {
namespace {

std::vector<Notice> g_notices;

bool RUNNERPROC(platform::Window, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init: return true;
    case platform::Msg::Command:
      if (m.notify != platform::Notify::Change) g_notices.push_back({m.id, m.notify});
      return true;
    default: return false;
  }
}

}  // namespace

std::vector<Notice> RunDialog(const std::string& templateText, const std::function<void(platform::Window)>& act) {
  platform::Application::Ensure();
  platform::seam::Enable();
  g_notices.clear();
  std::string error;
  std::optional<platform::DialogTemplate> t = platform::ParseDialogTemplate(templateText, &error);
  if (!t) {
    ADD_FAILURE() << error;
    return {};
  }
  // Capturing `act` by reference is enough, as DialogBox returns only after the handler has
  // finished with it.
  platform::seam::OnDialog(t->name, [&act](platform::Window w) {
    act(w);
    w.End(1);
  });
  platform::DialogBox(*t, platform::Window(), RUNNERPROC);
  EXPECT_TRUE(platform::seam::UnhandledDialogs().empty());
  platform::seam::Disable();
  return g_notices;
}

}  // namespace platform_test
