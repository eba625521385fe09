#include "store/status.h"

#include <cstring>
#include <utility>

#include "store/records.h"

namespace store {

Status Status::FileFull(std::string file) { return {StatusCode::Full, std::move(file), {}}; }

Status Status::IoError(std::string file, int error_number) {
  return {StatusCode::IoError, std::move(file), std::strerror(error_number)};
}

Status Status::IoError(std::string file, std::string reason) {
  return {StatusCode::IoError, std::move(file), std::move(reason)};
}

std::string StatusMessage(const Status& status) {
  switch (status.Code) {
    case StatusCode::Ok:
      return {};
    case StatusCode::Full:
      return "The file " + status.File + " is full.\n\nIt holds " + std::to_string(kMaxRecords) +
             " records, the most it can hold.";
    case StatusCode::IoError:
      return "The file " + status.File + " could not be updated.\n\n" + status.Reason + ".";
  }
  return {};
}

}  // namespace store
