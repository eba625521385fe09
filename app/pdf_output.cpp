#include "app/pdf_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/command_output.h"
#include "platform/printer_device.h"

namespace app {
namespace {

// Why the PDF writer could not write `pendingPath`: the writer does not
// say, so a page's worth of bytes is written after what it wrote (the file
// is dropped anyway), and the system's answer to that is the reason.
std::string PdfWriteFailure(const std::string& pendingPath) {
  const int fd = ::open(pendingPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  const std::string page(4096, '\0');
  const bool written = ::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  return written ? "the PDF writer stopped" : std::strerror(error);
}

}  // namespace

int WritePdfOutput(const CommandBooks& opened, const std::string& file,
                   const std::function<bool(platform::DC* dc)>& draw) {
  const std::unique_ptr<store::PendingFile> out = PendingOutput(opened, file);
  if (!out) return 1;
  if (!out->Made().IsOk()) return CommitOutput(*out) ? 0 : 1;
  std::unique_ptr<platform::DC> dc = platform::OpenPdfPrinter(out->Path());
  const bool drawn = draw(dc.get());
  dc.reset();
  if (!drawn) {
    Complain("the PDF file " + (file == kStandardOutputName ? std::string("for standard output") : file) +
             " could not be written: " + PdfWriteFailure(out->Path()) + ".");
    return 1;
  }
  return CommitOutput(*out) ? 0 : 1;
}

}  // namespace app
