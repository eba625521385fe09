/*
 * Turns the words after a command's name into values in the caller's own variables, or into one
 * usage error. Flag, Option, Operand and OneOf set up slots that point at those variables; Parse
 * then scans the words left to right, storing values as it goes, and looks for what is missing or
 * refused only when the scan found no problem. Both passes hand a problem back as text, empty for
 * none, and the first one found is the one printed. Slots keep what they have seen, so a parser
 * serves one Parse.
 */
#include "app/command_arguments.h"

#include <cstdio>

#include "app/program_texts.h"
#include "app/usage_messages.h"

namespace app {
namespace {

bool IsHelp(std::string_view word) { return word == "--help" || word == "-h"; }

}  // namespace

int ExitStatusOf(Parsed parsed) { return parsed == Parsed::UsageError ? kUsageError : 0; }

int UsageError(const CommandInfo& info, const std::string& what) {
  const std::string command = std::string("quorvane ") + info.name;
  std::fputs((command + ": " + what + "\n" + UsageText(Usage::TryHelp, command + " --help") + "\n").c_str(), stderr);
  return kUsageError;
}

void ArgumentParser::Flag(std::string_view name, bool& given) {
  given = false;
  options_.push_back({std::string(name), nullptr, Need::Optional, nullptr, &given});
}

// `value` is not cleared, so a default the caller put there stays when the option is absent. The
// slot keeps the addresses of `kind` and of both variables, which must outlive Parse.
void ArgumentParser::Option(std::string_view name, std::string& value, const ValueKind& kind, Need need, bool* given) {
  if (given) *given = false;
  options_.push_back({std::string(name), &kind, need, &value, given});
}

void ArgumentParser::Operand(std::string_view name, std::string& value, Need need, const ValueKind& kind) {
  operands_.push_back({std::string(name), &kind, need, &value, nullptr});
}

// Declare the options before grouping them: a name that Find does not know is passed over. A slot
// holds one group number, so naming an option in a second group takes it out of the first.
void ArgumentParser::OneOf(const std::vector<std::string_view>& names) {
  ++groups_;
  for (std::string_view name : names)
    if (Slot* slot = Find(name)) slot->group = groups_;
}

ArgumentParser::Slot* ArgumentParser::Find(std::string_view name) {
  for (Slot& slot : options_)
    if (slot.name == name) return &slot;
  return nullptr;
}

// The words in order: the first that settles the line (a word that is no
// option of the command, a value where none belongs or none where one
// does, --help, --version) ends the scan.
std::string ArgumentParser::ScanProblem(const Args& args, bool& done) {
  std::size_t nextOperand = 0;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (optionsEnded || word == "-" || !word.starts_with("-")) {
      if (nextOperand < operands_.size()) {
        Slot& operand = operands_[nextOperand++];
        *operand.value = word;
        operand.seen = true;
      } else {
        // Kept for CheckProblem instead of ending the scan, so a --help further on still works.
        extra_.push_back(word);
      }
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Without "=" the position is npos and substr takes the whole word; "--copies=2" gives
    // "--copies" and leaves "2" for later.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const bool valueAttached = equals != std::string::npos;
    if (IsHelp(name) || name == "--version") {
      if (valueAttached) return UsageText(Usage::TakesNoValue, name);
      if (IsHelp(name))
        PrintCommandHelp(info_);
      else
        PrintVersion();
      done = true;
      return {};
    }
    // Only long options: "-x" and abbreviations are unknown.
    Slot* slot = name.starts_with("--") ? Find(name) : nullptr;
    if (!slot) return UsageText(Usage::UnknownOption, name);
    if (slot->seen) return UsageText(Usage::GivenTwice, name);
    slot->seen = true;
    if (slot->given) *slot->given = true;
    if (slot->group != 0)
      for (const Slot& other : options_)
        if (&other != slot && other.group == slot->group && other.seen)
          return UsageText(Usage::Exclusive, other.name, name);
    if (!slot->kind) {
      if (valueAttached) return UsageText(Usage::TakesNoValue, name);
      continue;
    }
    // The value after "=", or the next word; never an empty one, and never
    // the next option.
    std::string value;
    // The next word may start with one dash: "--pdf -" takes "-". "--pdf --x" finds no value, but
    // "--pdf=--x" takes "--x".
    if (valueAttached) {
      value = word.substr(equals + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      value = args[++i];
    }
    if (value.empty()) return UsageText(Usage::NeedsValue, name, slot->kind->what);
    *slot->value = value;
  }
  return {};
}

// What the words leave wrong: an operand too many, one missing or empty, a
// required option missing, a value its check refuses.
std::string ArgumentParser::CheckProblem() {
  if (!extra_.empty()) return UsageText(Usage::ExtraOperand, extra_.front());
  for (const Slot& operand : operands_) {
    if (!operand.seen && operand.need == Need::Required)
      return UsageText(Usage::MissingOperand, operand.name, operand.kind->what);
    if (operand.seen && operand.value->empty()) return UsageText(Usage::EmptyOperand, operand.name, operand.kind->what);
  }
  for (const Slot& option : options_)
    if (!option.seen && option.need == Need::Required)
      return UsageText(Usage::MissingOption, option.name, option.kind->what);
  // Checks run last, options before operands, and on given values alone. A flag has no kind, and a
  // kind such as kFileValue has no check.
  for (const std::vector<Slot>* slots : {&options_, &operands_})
    for (const Slot& slot : *slots)
      if (slot.seen && slot.kind && slot.kind->check)
        if (std::string problem = slot.kind->check(slot.name, *slot.value); !problem.empty()) return problem;
  return {};
}

Parsed ArgumentParser::Parse(const Args& args) {
  bool done = false;
  std::string problem = ScanProblem(args, done);
  // Comes before CheckProblem, or "print --help" would be told that its operand is missing.
  if (done) return Parsed::Done;
  if (problem.empty()) problem = CheckProblem();
  if (problem.empty()) return Parsed::Run;
  UsageError(info_, problem);
  return Parsed::UsageError;
}

}  // namespace app
