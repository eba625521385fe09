/*
 * Holds the one set of data file paths, created on first use.
 */
#include "store/data_files.h"

namespace store {

DataFiles& ProgramDataFiles() {
  static DataFiles files;
  return files;
}

}  // namespace store
