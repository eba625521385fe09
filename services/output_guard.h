#pragma once
// The one check every output of the program passes before it writes: an
// export, a client list, a PDF, a backup folder, the export dialog's file.
// None may land on the books' own files, however its name reaches them.
#include <string>
#include <vector>

#include "store/books.h"

namespace services {

// A file that no output may replace, and what it is ("the client file").
struct BooksFile {
  std::string path;
  std::string what;
};

// The books' own files: the four data files, the journal, the settings
// file, the lock of the data home `home` and the lock of each data file.
std::vector<BooksFile> FilesOfTheBooks(const store::Books& books, const std::string& home);

// What an output to `target` may do.
struct OutputCheck {
  // Why nothing may be written there, naming the file it would replace;
  // empty when the output may go there.
  std::string refusal;
  // The permission bits a new file there gets (less the umask): 0600 in the
  // data home, whose files are the owner's alone, else 0666.
  unsigned newFileMode = 0666;
};

// Checks `target` (a path as the writer opens it: relative ones against
// the working folder) against FilesOfTheBooks: it is refused when it is one
// of them by device and inode (a link to one, hard or symbolic) or by its
// resolved path (a file not made yet, reached through a linked folder or
// dots).
OutputCheck CheckOutput(const std::string& target, const store::Books& books, const std::string& home);

}  // namespace services
