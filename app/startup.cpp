#include "app/startup.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "app/data_file_locks.h"
#include "app/data_file_setup.h"
#include "app/journal_recovery.h"
#include "app/main_window.h"
#include "platform/instance_handover.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "platform/termination_signals.h"
#include "services/message_boxes.h"
#include "services/settings.h"

namespace app {
namespace {

// The locks of a run, held while it lives; a signal that ends the run
// releases them.
struct RunLocks {
  RunLocks();
  ~RunLocks();
  RunLocks(const RunLocks&) = delete;
  RunLocks& operator=(const RunLocks&) = delete;
  std::optional<platform::InstanceLock> instance;
  DataFileLocks dataFiles;
};
RunLocks* g_run = nullptr;

// A logout's SIGTERM (or SIGINT, SIGHUP) ends the run as Exit does, with
// status 0. It is answered between messages, so no write is cut short; the
// data files are closed then, and the settings are written whole or not at
// all. Dialogs still open are not returned into, lest they write what the
// user never confirmed: the locks go and the process ends here.
void EndOnSignal() {
  if (g_run) {
    g_run->dataFiles.clear();
    g_run->instance.reset();
  }
  std::fflush(nullptr);
  ::_exit(0);
}

RunLocks::RunLocks() {
  g_run = this;
  platform::OnTerminationSignals(EndOnSignal);
}

RunLocks::~RunLocks() {
  platform::OnTerminationSignals(nullptr);
  g_run = nullptr;
}

// Settings that cannot be read are said once; the run goes on with the
// defaults, and the file is never written (each write of a key fails).
void TellUnreadableSettings() {
  const std::string problem = platform::ProfileProblem(services::kSettingsFile);
  if (problem.empty()) return;
  services::Tell(platform::Window(),
                 "The settings file " + platform::ProfilePath(services::kSettingsFile) + " cannot be read.\n\n" +
                     problem + ".\n\nQuorvane goes on with the default settings and leaves the file as it is.",
                 platform::MbIcon::Exclamation);
}

// A change that a stop cut short is rolled back before anything reads the
// data files; the locks are held. Said in a box, as commands say it on
// standard error.
void TellLeftChange(const std::string& journalFile) {
  JournalNote note = RollBackLeftChange(journalFile);
  if (note.text.empty()) return;
  note.text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note.text[0])));
  services::Tell(platform::Window(), note.text, note.stays ? platform::MbIcon::Stop : platform::MbIcon::Exclamation);
}

}  // namespace

int RunQuorvane() {
  const platform::WindowsDirectoryCheck home = platform::CheckWindowsDirectory();
  if (!home.problem.empty()) {
    services::Tell(platform::Window(), "The folder " + home.path + " cannot hold Quorvane's data.\n\n" + home.problem + ".");
    return 1;
  }
  std::string problem;
  const std::optional<store::Books> books = OpenBooks(home.path, problem);
  if (!books) {
    services::Tell(platform::Window(), problem);
    return 1;
  }
  RunLocks locks;
  // A second copy in the same data home hands its launch to the running
  // one, which comes forward, and ends without a window or a word.
  switch (locks.instance.emplace(home.path).Result()) {
    case platform::FileLock::Outcome::Held:
      break;
    case platform::FileLock::Outcome::HeldElsewhere:
      platform::HandOverLaunch(home.path, platform::LaunchOfThisProcess());
      return 0;
    case platform::FileLock::Outcome::NotMade:
      services::Tell(platform::Window(), "The lock file " + platform::InstanceLockFile(home.path) +
                                             " cannot be made, so Quorvane cannot start.\n\nIs the disk full, or the "
                                             "folder read-only?");
      return 1;
  }
  if (const std::string inUse = LockDataFiles(*books, locks.dataFiles); !inUse.empty()) {
    services::Tell(platform::Window(), "The file " + inUse + " is in use by another copy of Quorvane.");
    return 1;
  }
  TellLeftChange(books->journalFile);
  TellUnreadableSettings();
  // A data file that cannot be had is named, never shown as an empty list.
  if (const std::string missing = ResolveDataFiles(home.path); !missing.empty()) {
    services::Tell(platform::Window(), missing);
    return 1;
  }
  platform::Window main = CreateMainWindow();
  // Later starts arrive once the message loop runs, the window made.
  const platform::HandoverListener later(
      home.path, [main](const platform::Launch& launch) { platform::BringForward(main, launch); });
  platform::ShowWindow(main);
  return platform::RunMessageLoop();
}

}  // namespace app
