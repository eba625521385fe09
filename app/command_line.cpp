/*
 * Runs the program as a command: the first word picks an entry of one table, and that entry's
 * function gets the remaining words and gives the exit status. IsCommandLine must have said yes
 * before RunCommandLine is called, because Run reads argv[1] unasked. The same table supplies the
 * list that --help prints, so dispatch and help cannot drift apart. Whatever path Run takes, its
 * status passes through FinishStandardOutput last, where output that was lost turns it into a
 * failure.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "app/program_texts.h"
#include "app/usage_messages.h"
#include "platform/application.h"
#include "platform/termination_signals.h"

namespace app {
namespace {

// One entry per command: its name, its usage line, its help text and the function that runs it.
// Run takes the first entry whose name equals the word, so names must differ, and Usage lists the
// entries in this order. The adjacent literals of a help text join into one string, so each line
// but the last needs its own \n. The table lives as long as the program, which lets an
// ArgumentParser keep a reference to an entry's info.
const LineCommand kCommands[] = {
    {{"check", "quorvane check [--repair]",
      "Checks the four data files: records, live and deleted slots, an incomplete end,\n"
      "records past the 32767th; invoices of a deleted or missing client, charges of a\n"
      "deleted or missing invoice, charges that no list shows (gaps and duplicates in an\n"
      "invoice's line order), clients marked deleted in only one field, amounts that are\n"
      "no number, invoices that share a number; a journal left by a change that did\n"
      "not finish is rolled back first, and said. Exit status 0: sound; 1: problems;\n"
      "2: unreadable, or a usage error.\n"
      "--repair first makes a backup in backups/repair-YYYYMMDD-HHMMSS/ in the data home,\n"
      "then deletes invoices and charges that belong to nothing and numbers each invoice's\n"
      "lines 0, 1, 2 ... in their present order; it leaves shared numbers to you.\n"
      "It refuses while Quorvane runs."},
     RunCheck},
    {{"export", "quorvane export INVOICE FILE",
      "Writes the invoice as a text file, byte for byte as the invoice list's Export\n"
      "writes it (Windows-1252, CR LF). INVOICE as for print. FILE is written whole or\n"
      "not at all: an old file stays as it was when the new one cannot be written.\n"
      "FILE - is standard output."},
     RunExport},
    {{"report", "quorvane report --from MM/DD/YY --to MM/DD/YY [--paid | --unpaid | --both] [--csv]",
      "The invoice report of the range on standard output (both paid and unpaid\n"
      "unless told), or with --csv a CSV table of the same invoices in UTF-8: a header\n"
      "row, then date, number, company, contact and total with two decimals. A date\n"
      "is a real date, or 00/00/00 and 99/99/99 for open ends."},
     RunReport},
    {{"print", "quorvane print INVOICE [--copies N] [--pdf FILE]",
      "Prints the invoice on the default printer as the print preview's Print does,\n"
      "one job per copy, 1 to 99 copies; with --pdf, draws the same pages once into\n"
      "the PDF file instead (written whole or not at all; - is standard output).\n"
      "INVOICE is the invoice's number as the invoice list shows it (leading zeros\n"
      "optional), or @N for the N-th record of invoices.db, counted from 1."},
     RunPrint},
    {{"bill-again", "quorvane bill-again INVOICE [--date MM/DD/YY]",
      "Makes a new invoice like INVOICE, as \"New invoice like this...\" in the invoice\n"
      "list does, and prints its number: the same client, dated today (or --date, a\n"
      "real date), the next number, not paid, the printed notes and a copy of every\n"
      "charge line in order; no private notes. INVOICE as for print. All or nothing:\n"
      "refused, with nothing written, while Quorvane runs, for an unknown invoice, and\n"
      "when the charge file has no room for the lines. Exit status 1: refused;\n"
      "2: data files unusable (in use, unreadable, or not written)."},
     RunBillAgain},
    {{"backup", "quorvane backup [DIR]",
      "Copies the four data files and quorvan.ini into a new dated folder in DIR\n"
      "(default: backups/ in the data home) and prints its name. The folder appears\n"
      "only once every copy is whole. DIR is made when missing, its parent is not."},
     RunBackup},
    {{"import-clients", "quorvane import-clients [--strict] [--dry-run] FILE",
      "Adds the clients of a CSV table or a file of vCards (2.1, 3.0, 4.0; named .vcf\n"
      "or starting with BEGIN:VCARD) as new clients: free slots first, then at the end.\n"
      "A CSV's columns are read by meaning: our own names (Name, Company, Address1,\n"
      "Address2, City, State, Zip, Phone1, Phone2, Fax, Notes) and those of Google,\n"
      "Outlook, Thunderbird, Evolution and Apple exports, in any order and case; comma,\n"
      "semicolon or tab; UTF-8, UTF-16 or Windows-1252. The first e-mail address is\n"
      "kept in Notes. A client the client file cannot hold whole is left out and told\n"
      "with its row or card and field (exit status 1); the others are imported.\n"
      "--strict imports all or nothing; --dry-run writes nothing and tells what would\n"
      "be added, skipped and left out. A client equal in every field to one already\n"
      "there is skipped. The data files are first copied into\n"
      "backups/import-YYYYMMDD-HHMMSS/. Refused while Quorvane runs. FILE - is\n"
      "standard input. Exit status 1: clients left out or refused; 2: data files\n"
      "unusable."},
     RunImportClients},
    {{"export-clients", "quorvane export-clients [--csv | --vcard] [FILE | -]",
      "Writes every client the client list shows, in file order: a CSV table with the\n"
      "header import-clients reads (UTF-8, CR LF; the default), or with --vcard one\n"
      "vCard 4.0 per client (UTF-8, folded at 75 octets, a UID of its own, the e-mail\n"
      "address of a Notes line \"E-mail: ...\"). FILE is written whole or not at all;\n"
      "without FILE, or for -, standard output."},
     RunExportClients},
    {{"overdue", "quorvane overdue [--as-of MM/DD/YY] [--terms DAYS] [--csv]",
      "Who owes what: every client with unpaid invoices, oldest first, and the amounts\n"
      "by days past due (Current, 1-30, 31-60, 61-90, Over 90) and in all, as of today\n"
      "or --as-of. An invoice is due --terms days after its date (default: PaymentTerms\n"
      "in quorvan.ini, else 30; 0 is due on receipt). With --csv, a CSV table of the\n"
      "same clients in UTF-8: number, company, contact, oldest date, the amounts."},
     RunOverdue},
    {{"statement", "quorvane statement CLIENT [--as-of MM/DD/YY] [--terms DAYS] [--pdf FILE | --print]",
      "The client's statement of account: letterhead, address, each unpaid invoice with\n"
      "its due date and days past due, the amounts by days past due, the total due and a\n"
      "reminder; as text on standard output, as a PDF file (written whole or not at all;\n"
      "- is standard output), or printed on the default printer. CLIENT is the number\n"
      "the client editor shows, or a name or company of one client (any case)."},
     RunStatement},
    {{"mail", "quorvane mail INVOICE [--to ADDRESS] | mail --statement CLIENT [--as-of MM/DD/YY] [--terms DAYS] [--to ADDRESS]",
      "Opens a new message in the desktop's mail program with the invoice (as printed)\n"
      "or the client's statement attached as a PDF, to the first E-mail: line of the\n"
      "client's notes unless --to. The PDF is kept in a private folder of the user's\n"
      "runtime or cache folder. Exit status 1 when no mail program takes the message;\n"
      "the PDF's path is told then. INVOICE and CLIENT as for print and statement."},
     RunMail},
};

// The text is built whole and written once through WriteStandardOutput, so a failed write is
// remembered and changes the exit status. This function shares its name with the type in
// Usage::TryHelp; that still works below, since a name before :: is looked up among types and
// namespaces, not functions.
void Usage() {
  std::string text = "Usage:\n  quorvane                 the desktop program\n";
  for (const LineCommand& c : kCommands) text += "  " + std::string(c.info.usage) + "\n";
  // --version and the per-command --help have no entry in the table, so their lines are added by
  // hand.
  text += "  quorvane --version\n  quorvane COMMAND --help\n\n" + std::string(ManualLine()) + "\n";
  WriteStandardOutput(text);
}

// "quorvane: WHAT" and where the help is, on standard error.
int ProgramUsageError(const std::string& what) {
  // For mistakes made before a command is known: the line starts with "quorvane: " alone, where
  // UsageError would put the command's name as well. The status is the same 2, so a script sees
  // one code for both.
  Complain(what);
  std::fputs((UsageText(Usage::TryHelp, "quorvane --help") + "\n").c_str(), stderr);
  return kUsageError;
}

// The first word decides: a command, or the program's own --help and
// --version (the words after them are not looked at, as GNU programs do).
int Run(int argc, char** argv) {
  const std::string first = argv[1];
  // For "--version=3" the name is "--version" and differs from the whole word, which gives the
  // takes-no-value error below. Without "=" both are equal.
  const std::string name = first.substr(0, first.find('='));
  if (name == "--help" || name == "-h" || name == "--version") {
    if (name != first) return ProgramUsageError(UsageText(Usage::TakesNoValue, name));
    if (name == "--version")
      PrintVersion();
    else
      Usage();
    return 0;
  }
  // With argc 2 the range is empty; for "quorvane print 12 --copies=2" argc is 4 and the two words
  // after "print" are passed.
  const Args args(argv + 2, argv + argc);
  // The whole word is compared, not the part before "=", so "print=12" is an unknown command and
  // does not run print. `first` is a std::string, so this compares characters, not pointers.
  for (const LineCommand& c : kCommands)
    if (first == c.info.name) return c.run(c.info, args);
  // Reached when no command matched. An option is reported without its value, "--foo=1" as
  // "--foo", while another word is reported entire; an empty first word also ends up as an unknown
  // command.
  if (first.starts_with("-")) return ProgramUsageError(UsageText(Usage::UnknownOption, name));
  return ProgramUsageError(UsageText(Usage::UnknownCommand, first));
}

}  // namespace

// One argument is enough, even an empty one; argv[0] is the program itself and does not count.
bool IsCommandLine(int argc, char**) { return argc >= 2; }

// The two calls before Run must stay ahead of it: a command may take locks and change data files
// at once, and a signal that came before the handling is set up would end it without that care.
int RunCommandLine(int argc, char** argv) {
  // TERM, INT and HUP end a command with 128 + the signal's number, its
  // locks gone; a change in hand is written or undone first.
  platform::EndOnTerminationSignals();
  platform::Application::SilenceToolkitMessages();
  // Run has returned before the final flush, so what the command wrote last is covered too. A
  // command that gave 0 still ends with 1 if its output was lost.
  return FinishStandardOutput(Run(argc, argv));
}

}  // namespace app
