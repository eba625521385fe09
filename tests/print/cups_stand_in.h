// A CUPS of the test's own: a private cupsd with its own configuration and
// spool folders, listening on a Unix socket in a temporary folder, with one
// queue "keep" whose backend keeps each job's document and options. The
// process's CUPS environment points there, so that the program finds it as
// a user's CUPS.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace print_test {

struct Job {
  int id = 0;
  std::string title;
  std::string copies;
  std::string options;  // as the backend received them: name=value, blank-separated
  std::filesystem::path document;
};

struct Word {
  int page;  // from 1
  double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
  std::string text;
};

struct PdfText {
  std::vector<std::pair<double, double>> pageSizes;  // width, height in points
  std::vector<Word> words;
};

class CupsStandIn {
 public:
  // Starts cupsd in a folder of this process's own, with the queue made
  // the default destination when `makeDefault`. The socket's path stays
  // the same for every stand-in of one process, since libcups keeps the
  // server it first connected to. Why() says what failed when Running()
  // is false.
  explicit CupsStandIn(bool makeDefault);
  ~CupsStandIn();
  CupsStandIn(const CupsStandIn&) = delete;
  CupsStandIn& operator=(const CupsStandIn&) = delete;

  bool Running() const { return pid_ > 0 && why_.empty(); }
  const std::string& Why() const { return why_; }

  // The jobs the backend has kept, in order, once there are `count` of
  // them (or after half a minute, with what there is).
  std::vector<Job> WaitForJobs(std::size_t count) const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::string why_;
};

// The words of a PDF with their boxes (pdftotext -bbox); empty when the
// tool is missing or the file cannot be read.
PdfText ReadPdfText(const std::filesystem::path& pdf);

}  // namespace print_test
