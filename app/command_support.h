#pragma once
// What every command shares: its lines on standard output and standard
// error, the data files of the data home, and the hold on the data home
// that a command changing the data files takes.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "app/data_file_locks.h"
#include "app/journal_recovery.h"
#include "platform/instance_lock.h"
#include "store/books.h"
#include "store/records.h"

namespace app {

// A line on standard output.
void Say(const std::string& text);
// "quorvane: TEXT" on standard error.
void Complain(const std::string& text);

// The data home and its books, as a command has them open.
struct CommandBooks {
  std::string home;
  store::Books books;
  JournalNote journal;  // what was found at the books' journal, and said
};

// What a command does with the books, which decides what it needs of them:
//
//   use     settings that cannot be read    a data home not there
//   Read    said once, defaults used        refused
//   Copy    refused                         refused
//   Repair  refused                         refused
//   Change  refused                         refused
//   Add     refused                         made, not its parents
//
// A command that writes cannot go on with the default settings: it would
// work on other data files than the settings name. Read: check, export,
// print, report, export-clients; Copy: backup; Repair: check --repair;
// Change: bill-again; Add: import-clients.
enum class BooksUse { Read, Copy, Repair, Change, Add };

// The exit status of a command whose books cannot be opened.
inline constexpr int kBooksUnusable = 2;

// Opens the books of the data home as the window opens them (OpenBooks),
// as `use` needs them; nothing, said why, when they cannot be (two keys
// naming one file, as the table says, or one of the data files `reads`
// that does not open for reading: not there, or not a file), and then
// nothing was made or written. A journal that a change left behind is
// rolled back first, holding the data home for that while, and said on
// standard error; one that another running copy holds is left alone. Every
// command calls it before it opens any file; one that reads only some of
// the data files names them, so that a file it has no use for stops nothing.
std::optional<CommandBooks> OpenCommandBooks(BooksUse use,
                                             std::initializer_list<std::string store::Books::*> reads = {});

// True when the data file `path` opens for reading; else false, after
// saying "the WHAT PATH cannot be read: REASON." (`what`: "invoice file").
bool DataFileReadable(const char* what, const std::string& path);

// The settings file of the data home.
std::string SettingsFile();

// Reads the invoice that a command's INVOICE argument names (ChooseInvoice);
// false, said why, when the invoice file cannot be read, or it names none,
// or several.
bool ReadNamedInvoice(const store::Books& books, const std::string& argument, store::InvoiceRecord& invoice);

// The locks of a command that changes the data files, held while it lives.
struct DataHomeHold {
  std::unique_ptr<platform::FileLock> home;
  DataFileLocks files;
};

// Takes the data home and its data files for the command; false, said why,
// while the program or another command that changes them holds them, or
// when the data home's lock cannot be made (a full disk).
bool HoldDataHome(const CommandBooks& opened, DataHomeHold& hold);
// The same without a word: why they could not be taken, or empty.
std::string TakeDataHome(const CommandBooks& opened, DataHomeHold& hold);

}  // namespace app
