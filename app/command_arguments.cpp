#include "app/command_arguments.h"

#include <cstdio>

namespace app {

int UsageError(const CommandInfo& info, const std::string& what) {
  std::fputs(("quorvane " + std::string(info.name) + ": " + what + "\nUsage: " + info.usage + "\n").c_str(), stderr);
  return kUsageError;
}

Parsed ParseArguments(CLI::App& parser, const CommandInfo& info, const Args& args) {
  parser.set_help_flag("-h,--help");
  parser.allow_extras(false);
  // CLI11 takes the words last first.
  std::vector<std::string> words(args.rbegin(), args.rend());
  try {
    parser.parse(words);
  } catch (const CLI::CallForHelp&) {
    std::fputs(("Usage: " + std::string(info.usage) + "\n\n" + info.help + "\n").c_str(), stdout);
    return Parsed::Help;
  } catch (const CLI::ExtrasError&) {
    // Named in the order they were given, which CLI11's own message turns.
    std::string extras;
    for (const std::string& w : parser.remaining()) extras += " " + w;
    UsageError(info, "not expected:" + extras);
    return Parsed::UsageError;
  } catch (const CLI::ParseError& e) {
    UsageError(info, e.what());
    return Parsed::UsageError;
  }
  return Parsed::Run;
}

int ExitStatusOf(Parsed parsed) { return parsed == Parsed::Help ? 0 : kUsageError; }

}  // namespace app
