// What a store operation that changes a data file tells its caller.
#pragma once

#include <string>

namespace store {

enum class StatusCode {
  Ok,
  Full,     // the file already holds the most records a file can address
  IoError,  // a write, delete or open did not reach the disk
};

// nodiscard: a status dropped unread is a failed write no user hears of.
struct [[nodiscard]] Status {
  StatusCode code = StatusCode::Ok;
  std::string file;    // the data-file path, as the operation opened it
  std::string reason;  // the system's reason, e.g. "No space left on device"

  bool IsOk() const { return code == StatusCode::Ok; }

  static Status Success() { return {}; }
  static Status FileFull(std::string file);
  static Status IoError(std::string file, int errorNumber);
  static Status IoError(std::string file, std::string reason);
};

// The text of the one message box a caller shows for a failed operation
// (caption "Quorvane", stop icon): it names the file and the reason.
// Empty for a status that is Ok.
std::string StatusMessage(const Status& status);

}  // namespace store
