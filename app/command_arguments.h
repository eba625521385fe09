#pragma once
// A command's arguments, taken by the GNU conventions: long options
// "--name VALUE" or "--name=VALUE", operands in any place among them, "--"
// ending the options, "-" an operand. Strict: an unknown or abbreviated
// option, a value given to a flag, an option without its value or with an
// empty one, an option given twice, options that exclude each other, an
// operand too many or missing, and a value its check refuses are usage
// errors, said in the program's words (usage_messages.h) with exit status 2.
// --help (-h) and --version work after any command.
//
//   ArgumentParser parser(info);
//   std::string invoice;
//   parser.Operand("INVOICE", invoice, Need::Required, kInvoiceValue);
//   if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
#include <string>
#include <string_view>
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
  Done,        // --help or --version: said on standard output
  UsageError,  // said on standard error
};

// 0 for help and version, kUsageError for a usage error.
int ExitStatusOf(Parsed parsed);

// What a value is, as a message asks for it ("needs a date").
struct ValueKind {
  const char* what;  // "a date"
  // What is wrong with `value` given as `name` ("--from", "DIR"), in a whole
  // message; empty when it is good. Null: every value that is not empty.
  std::string (*check)(std::string_view name, const std::string& value) = nullptr;
};

inline constexpr ValueKind kFileValue{"a file name (or - for standard output)"};
inline constexpr ValueKind kInvoiceValue{"an invoice number, or @N for the N-th record"};

enum class Need { Optional, Required };

class ArgumentParser {
 public:
  explicit ArgumentParser(const CommandInfo& info) : info_(info) {}

  // An option that takes no value; `given` is set when it is there.
  void Flag(std::string_view name, bool& given);
  // An option with a value; `given` (if any) tells whether it was there.
  void Option(std::string_view name, std::string& value, const ValueKind& kind, Need need = Need::Optional,
              bool* given = nullptr);
  // The next operand, in the order they are declared.
  void Operand(std::string_view name, std::string& value, Need need, const ValueKind& kind);
  // At most one of these options may be given.
  void OneOf(const std::vector<std::string_view>& names);

  Parsed Parse(const Args& args);

 private:
  struct Slot {
    std::string name;
    const ValueKind* kind = nullptr;  // null for a flag
    Need need = Need::Optional;
    std::string* value = nullptr;
    bool* given = nullptr;
    bool seen = false;
    std::size_t group = 0;  // 0: none
  };
  Slot* Find(std::string_view name);
  std::string ScanProblem(const Args& args, bool& done);
  std::string CheckProblem();

  const CommandInfo& info_;
  std::vector<Slot> options_;
  std::vector<Slot> operands_;
  std::size_t groups_ = 0;
  std::vector<std::string> extra_;
};

// Says a usage error of the command: "quorvane NAME: WHAT" and the line
// that points to its help, on standard error; returns kUsageError.
int UsageError(const CommandInfo& info, const std::string& what);

}  // namespace app
