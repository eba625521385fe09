#pragma once
// What every command shares: its lines on standard output and standard
// error, the data files of the data home, and the hold on the data home
// that a command changing the data files takes.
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

// Opens the books of the data home as the window opens them (OpenBooks);
// nothing, said why, when two keys name one file. A journal that a change
// left behind is rolled back first, holding the data home for that while,
// and said on standard error; one that another running copy holds is left
// alone. Every command calls it before it opens any file.
std::optional<CommandBooks> OpenCommandBooks();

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
