/*
 * Turns a kind of usage error and up to two texts into the sentence shown to the user. The wording
 * lives in one table, where each row also tells which of its two texts is put in quotes. UsageText
 * finds the row and copies its words, filling in $1 and $2 on the way, so callers pass bare names
 * and values and do no quoting themselves.
 */
#include "app/usage_messages.h"

#include "text/quotes.h"

namespace app {
namespace {

// $1 and $2 stand for the names and values; each is quoted or plain as the
// table says (an operand's name in capitals is plain, as in the usage).
struct UsageWords {
  Usage usage;
  const char* words;
  bool firstQuoted, secondQuoted;
};

// The order of the rows does not matter, as they are found by their usage value. Each value of
// Usage needs a row here, or its message comes out empty.
constexpr UsageWords kUsageWords[] = {
    {Usage::UnknownCommand, "unknown command $1", true, false},
    {Usage::UnknownOption, "unknown option $1", true, false},
    {Usage::TakesNoValue, "option $1 takes no value", true, false},
    {Usage::NeedsValue, "option $1 needs $2", true, false},
    {Usage::GivenTwice, "option $1 is given twice", true, false},
    {Usage::Exclusive, "options $1 and $2 exclude each other; give one of them", true, true},
    {Usage::MissingOption, "option $1 is missing; give it $2", true, false},
    {Usage::MissingOperand, "$1 is missing; give $2", false, false},
    {Usage::EmptyOperand, "$1 is empty; give $2", false, false},
    {Usage::ExtraOperand, "extra operand $1", true, false},
    {Usage::NoDate, "$1 is no date for $2: give MM/DD/YY (a month 1 to 12 and a day it has), or 00/00/00 or 99/99/99 for an open end", true, true},
    {Usage::NoCopies, "$1 is no number of copies for $2: give a whole number from 1 to 99", true, true},
    {Usage::NoBackupFolder, "$1 cannot be $2: a backup is a folder of files, which standard output cannot hold", false, true},
    {Usage::NoDay, "$1 is no date for $2: give MM/DD/YY, a month 1 to 12 and a day it has", true, true},
    {Usage::NoTerms, "$1 is no number of days for $2: give a whole number from 0 (due on receipt) to 3650", true, true},
    {Usage::NoMailAddress, "$1 is no e-mail address for $2: give one address, such as name@example.com", true, true},
    {Usage::OnlyWith, "option $1 goes only with $2", true, true},
    {Usage::TryHelp, "Try $1.", true, false},
};

}  // namespace

std::string UsageText(Usage usage, std::string_view first, std::string_view second) {
  for (const UsageWords& entry : kUsageWords) {
    if (entry.usage != usage) continue;
    std::string text;
    // For NeedsValue with --to and "an e-mail address", the result is: option, then --to in
    // quotes, then needs an e-mail address without quotes. Looking at c[1] stays within the
    // string, since at worst it is the closing zero.
    for (const char* c = entry.words; *c; ++c) {
      if (c[0] == '$' && c[1] == '1') {
        // The text goes straight into the result and is not searched again, so a value that itself
        // holds "$2" appears as the user typed it.
        text += entry.firstQuoted ? text::Quoted(first) : std::string(first);
        // Steps onto the digit; the loop's own step then passes it.
        ++c;
      } else if (c[0] == '$' && c[1] == '2') {
        text += entry.secondQuoted ? text::Quoted(second) : std::string(second);
        ++c;
      } else {
        text += *c;
      }
    }
    return text;
  }
  // Reached only when no row matches, and the caller then gets an empty text.
  return {};
}

}  // namespace app
