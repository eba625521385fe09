#pragma once
// The commands of `quorvane COMMAND ...`, each with its usage and help;
// each returns its exit status.
#include "app/command_arguments.h"

namespace app {

struct LineCommand {
  CommandInfo info;
  int (*run)(const CommandInfo& info, const Args& args);
};

int RunCheck(const CommandInfo& info, const Args& args);
int RunExport(const CommandInfo& info, const Args& args);
int RunReport(const CommandInfo& info, const Args& args);
int RunPrint(const CommandInfo& info, const Args& args);
int RunBackup(const CommandInfo& info, const Args& args);
int RunImportClients(const CommandInfo& info, const Args& args);
int RunExportClients(const CommandInfo& info, const Args& args);
int RunOverdue(const CommandInfo& info, const Args& args);
int RunStatement(const CommandInfo& info, const Args& args);
int RunMail(const CommandInfo& info, const Args& args);
int RunBillAgain(const CommandInfo& info, const Args& args);

// The most copies one print command makes.
inline constexpr int kMostCopies = 99;

}  // namespace app
