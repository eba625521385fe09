/*
 * Builds the failed statuses and turns them into the user's message; the path and reason given to
 * a factory reach StatusMessage unchanged.
 */
#include "store/status.h"

#include <cstring>
#include <utility>

#include "store/records.h"

namespace store {

Status Status::FileFull(std::string file) { return {StatusCode::Full, std::move(file), {}}; }

Status Status::IoError(std::string file, int errorNumber) {
  // The text strerror points to may be overwritten by a later call, so it is copied into the
  // status at once.
  return {StatusCode::IoError, std::move(file), std::strerror(errorNumber)};
}

Status Status::IoError(std::string file, std::string reason) {
  return {StatusCode::IoError, std::move(file), std::move(reason)};
}

std::string StatusMessage(const Status& status) {
  switch (status.code) {
    case StatusCode::Ok:
      return {};
    case StatusCode::Full:
      return "The file " + status.file + " is full.\n\nIt holds " + std::to_string(kMaxRecords) +
             " records, the most it can hold.";
    case StatusCode::IoError:
      return "The file " + status.file + " could not be updated.\n\n" + status.reason + ".";
  }
  // Reached only when code is none of the enumerators above.
  return {};
}

}  // namespace store
