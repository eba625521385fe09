#pragma once
// A command's arguments, parsed strictly with CLI11: an unknown option, an
// operand too many or missing, an option without its value, options that
// exclude each other and values out of range are usage errors. Each command
// adds its options and operands to a CLI::App, then calls ParseArguments:
//
//   CLI::App parser;
//   std::string invoice;
//   parser.add_option("INVOICE", invoice)->required();
//   if (const Parsed p = ParseArguments(parser, info, args); p != Parsed::Run) return ExitStatusOf(p);
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace app {

// The words after the command's name.
using Args = std::vector<std::string>;

// A command as --help and a usage error name it.
struct CommandInfo {
  const char* name;   // "print"
  const char* usage;  // "quorvane print INVOICE [--copies N] [--pdf FILE]"
  const char* help;   // what it does, lines of at most 80 columns
};

// The exit status of a usage error: nothing was done.
inline constexpr int kUsageError = 2;

enum class Parsed {
  Run,         // the values are in the command's variables
  Help,        // --help (or -h) was given: the usage and help are on standard output
  UsageError,  // said on standard error, with the usage
};

// Parses `args` into the options of `parser`. A usage error is written as
// "quorvane NAME: WHAT" and "Usage: USAGE" on standard error.
Parsed ParseArguments(CLI::App& parser, const CommandInfo& info, const Args& args);

// 0 for help, kUsageError for a usage error.
int ExitStatusOf(Parsed parsed);

// Says a usage error of the command that the parser cannot see (a value
// that only the command can judge); returns kUsageError.
int UsageError(const CommandInfo& info, const std::string& what);

}  // namespace app
