#pragma once
// Every message a command line's usage error can give, in one table
// (usage_messages.cpp): the parser's, and the values the commands check.
#include <string>
#include <string_view>

namespace app {

enum class Usage {
  UnknownCommand,  // $1 the word
  UnknownOption,   // $1 the option as given, without its value
  TakesNoValue,    // $1 the flag
  NeedsValue,      // $1 the option, $2 what it takes
  GivenTwice,      // $1 the option
  Exclusive,       // $1 and $2 the options
  MissingOption,   // $1 the option, $2 what it takes
  MissingOperand,  // $1 the operand's name, $2 what it is
  EmptyOperand,    // $1 the operand's name, $2 what it is
  ExtraOperand,    // $1 the first word too many
  NoDate,          // $1 the value, $2 the option
  NoCopies,        // $1 the value, $2 the option
  NoBackupFolder,  // $1 the operand's name, $2 "-"
  NoDay,           // $1 the value, $2 the option: a date without open ends
  NoTerms,         // $1 the value, $2 the option
  NoMailAddress,   // $1 the value, $2 the option
  OnlyWith,        // $1 the option, $2 the option it needs
  TryHelp,         // $1 the command line that gives the help
};

// The message, its names in the locale's quotation marks ($1 always, $2
// where it is a name).
std::string UsageText(Usage usage, std::string_view first, std::string_view second = {});

}  // namespace app
