/*
 * Builds a throw-away print system for tests and reads back what was printed. The constructor lays
 * out a folder per process id, writes the configuration, a printer description and a backend
 * script into it, points the CUPS environment there, starts cupsd, and then adds the queue with
 * lpadmin. A job travels from the program through cupsd to the backend script, which leaves a
 * document and a small text file in "out", where WaitForJobs picks them up. ReadPdfText can then
 * turn such a document into positioned words. The environment must be set before cupsd and the
 * tools are spawned, since they inherit it.
 */
#include "tests/print/cups_stand_in.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace print_test {
namespace {

namespace fs = std::filesystem;

// Letter, A4 and #10 envelopes, a quarter-inch margin all round, and a tray
// beside the manual envelope feed; documents go to the backend as they come.
constexpr char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEP.PPD"
*Manufacturer: "Quorvane tests"
*Product: "(Keep)"
*ModelName: "Keep"
*ShortNickName: "Keep"
*NickName: "Keep"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Env10/Envelope #10: "<</PageSize[297 684]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Env10/Envelope #10: "<</PageSize[297 684]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Env10/Envelope #10: "18 18 279 666"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension Env10/Envelope #10: "297 684"
*OpenUI *InputSlot/Paper Source: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Tray
*InputSlot Tray/Tray: ""
*InputSlot EnvManual/Manual Envelope: ""
*CloseUI: *InputSlot
)ppd";

// Called with no arguments it describes itself; with a job it keeps the
// document and the title, copies and options in the folder of its URI.
constexpr char kBackend[] = R"sh(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Keeps jobs"'; exit 0; }
dir="${DEVICE_URI#keep:}"
if [ $# -ge 6 ]; then cp "$6" "$dir/job-$1.pdf.part"; else cat > "$dir/job-$1.pdf.part"; fi
printf '%s\n%s\n%s\n' "$3" "$4" "$5" > "$dir/job-$1.txt.part"
mv "$dir/job-$1.pdf.part" "$dir/job-$1.pdf"
mv "$dir/job-$1.txt.part" "$dir/job-$1.txt"
exit 0
)sh";

// Runs a program with these arguments; its exit status, or -1.
int Run(const std::vector<std::string>& args, const fs::path& output = "/dev/null") {
  // The pointers refer into the strings of `args`, which therefore have to stay alive and
  // unchanged until the spawn. The const_cast is there because the spawn call takes char* const[];
  // the parent's strings are not modified by it.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument array has to end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Error output is dropped, so a caller learns of a failure through the exit status alone.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // The program is looked up in PATH and gets the environment as it stands now, so lpstat and
  // lpadmin see the CUPS_SERVER that the constructor has set.
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // Waiting here makes the call synchronous and reaps the child, so no zombie is left behind.
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and counts as -1, which no caller can mistake for
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

// Each early return leaves a reason in why_, which makes Running() false; nothing is thrown for a
// missing or failing cupsd. When several steps could fail, the first failure ends the set-up, so
// why_ names that one.
CupsStandIn::CupsStandIn(bool makeDefault)
    : dir_(fs::temp_directory_path() / ("quorvane-cups-" + std::to_string(::getpid()))) {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
  const char* cupsd = "/usr/sbin/cupsd";
  // On this return pid_ is still -1, so the destructor has no process to stop.
  if (!Executable(cupsd)) {
    why_ = "cupsd is not installed (scripts/install-deps test installs it)";
    return;
  }
  for (const char* sub : {"bin/backend", "spool/temp", "log", "cache", "state", "out", "client", "home"})
    fs::create_directories(dir_ / sub);
  // ServerBin below names dir_/bin, so cupsd looks there for its helpers, filters and backends.
  // The links lend it the system's helpers and filters, while bin/backend stays a real folder
  // holding just the script.
  fs::create_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
  fs::create_symlink("/usr/lib/cups/filter", dir_ / "bin/filter");
  // The file name has to equal the scheme of the queue's URI, "keep:", because cupsd chooses the
  // backend by that scheme.
  testsupport::WriteFile((dir_ / "bin/backend/keep").string(), kBackend);
  ::chmod((dir_ / "bin/backend/keep").c_str(), 0700);  // run as the daemon's own user
  ::chmod((dir_ / "out").c_str(), 0777);
  testsupport::WriteFile((dir_ / "keep.ppd").string(), kPpd);

  const std::string d = dir_.string();
  const fs::path socket = dir_ / "cups.sock";
  // The one Listen line is the Unix socket, so no network port is taken and parallel test
  // processes do not collide. The policy asks for no authentication, which lets lpadmin create the
  // queue without a password.
  testsupport::WriteFile(d + "/cupsd.conf",
                         Lines({"Listen " + socket.string(), "Browsing Off", "LogLevel warn", "<Policy default>",
                                "<Limit All>", "Order Allow,Deny", "Allow all", "</Limit>", "</Policy>",
                                "<Location />", "Order Allow,Deny", "Allow all", "</Location>"}));
  // The state, cache, spool and log folders lie under dir_, so the machine's own CUPS is left
  // alone; DataDir is the system's, for the data files installed with cupsd.
  std::string files = Lines({"ServerRoot " + d + "/state", "StateDir " + d + "/state", "CacheDir " + d + "/cache",
                             "DataDir /usr/share/cups", "ServerBin " + d + "/bin", "RequestRoot " + d + "/spool",
                             "TempDir " + d + "/spool/temp", "AccessLog " + d + "/log/access_log",
                             "ErrorLog " + d + "/log/error_log", "PageLog " + d + "/log/page_log",
                             "Printcap " + d + "/state/printcap", "Sandboxing relaxed"});
  if (::geteuid() != 0) {
    // An unprivileged cupsd runs everything as the user who started it.
    if (const passwd* pw = ::getpwuid(::geteuid())) files += "User " + std::string(pw->pw_name) + "\n";
    // A user or group id without a name in the system's database simply adds no line.
    if (const group* gr = ::getgrgid(::getegid())) files += "Group " + std::string(gr->gr_name) + "\n";
  }
  testsupport::WriteFile(d + "/cups-files.conf", files);

  // The program's CUPS: this socket, no client.conf or lpoptions of the
  // machine or the user, no default printer named in the environment.
  ::setenv("CUPS_SERVER", socket.c_str(), 1);
  ::setenv("CUPS_SERVERROOT", (dir_ / "client").c_str(), 1);
  ::setenv("HOME", (dir_ / "home").c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");

  // These strings are named because argv points into them; temporaries would be gone before the
  // spawn.
  const std::string conf = d + "/cupsd.conf", filesConf = d + "/cups-files.conf";
  // With -f cupsd stays in the foreground, so pid_ is the server itself and not a parent that
  // exits at once. The waiting loop and the destructor both depend on that.
  char* argv[] = {const_cast<char*>(cupsd), const_cast<char*>("-f"), const_cast<char*>("-c"),
                  const_cast<char*>(conf.c_str()), const_cast<char*>("-s"), const_cast<char*>(filesConf.c_str()),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "log/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This action must follow the opening of descriptor 1, as actions run in the order they were
  // added. Errors then land in log/stdout too, which is quoted when cupsd stops early.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  int spawned = posix_spawn(&pid_, cupsd, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // The id is not meaningful after a failed spawn, so it is put back to the value that means no
    // process.
    pid_ = -1;
    why_ = "cupsd could not be started";
    return;
  }
  bool up = false;
  // Up to 150 rounds with a pause of 100 ms give cupsd about 15 seconds, plus the time lpstat
  // itself takes.
  for (int i = 0; i < 150 && !up; ++i) {
    int status = 0;
    // WNOHANG returns 0 while cupsd is running and its id once it has ended. The process is then
    // reaped, so pid_ is cleared to keep the destructor from signalling an id that the system may
    // have given away again.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      why_ = "cupsd stopped at once: " + testsupport::ReadFile((dir_ / "log/stdout").string()) +
             testsupport::ReadFile((dir_ / "log/error_log").string());
      return;
    }
    // Testing for the socket file first spares a spawn of lpstat while cupsd is still starting;
    // the file alone does not show that the server answers.
    up = fs::exists(socket) && Run({"lpstat", "-r"}) == 0;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!up) {
    // pid_ is kept here and in the failures below, so that the destructor still stops the running
    // cupsd, while why_ makes Running() false.
    why_ = "cupsd did not answer on its socket";
    return;
  }
  // After -p, the option -E enables the queue and makes it accept jobs; placed before -p it would
  // ask for encryption instead. The folder after "keep:" is what the backend script cuts out of
  // DEVICE_URI.
  if (Run({"lpadmin", "-p", "keep", "-E", "-v", "keep:" + (dir_ / "out").string(), "-P", d + "/keep.ppd"}) != 0) {
    why_ = "lpadmin could not make the test queue";
    return;
  }
  if (makeDefault && Run({"lpadmin", "-d", "keep"}) != 0) why_ = "lpadmin could not make the queue the default";
}

CupsStandIn::~CupsStandIn() {
  // cupsd is stopped and waited for before the folder goes, since a live server could still write
  // files into it.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // The error-code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

// Polls the folder up to 300 times, 100 ms apart. The caller may get fewer than `count` jobs after
// the time is up, or more if others have arrived, so the size of the result needs checking.
std::vector<Job> CupsStandIn::WaitForJobs(std::size_t count) const {
  std::vector<Job> jobs;
  for (int i = 0; i < 300; ++i) {
    // Each round lists the whole folder again, so the jobs of the round before must go or they
    // would appear twice.
    jobs.clear();
    for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "out")) {
      // The backend renames the PDF first and the text file last, so a .txt means that both are
      // complete. A file still being written ends in ".part" and is passed over.
      if (e.path().extension() != ".txt") continue;
      Job job;
      // Drops the four characters of "job-": "job-12.txt" has the stem "job-12" and gives id 12.
      job.id = std::atoi(e.path().stem().string().substr(4).c_str());
      std::istringstream in(testsupport::ReadFile(e.path().string()));
      // The three reads follow the order in which the script prints its arguments: title, copies,
      // options.
      std::getline(in, job.title);
      std::getline(in, job.copies);
      std::getline(in, job.options);
      job.document = e.path().parent_path() / (e.path().stem().string() + ".pdf");
      jobs.push_back(job);
    }
    if (jobs.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // A folder is listed in no particular order. Comparing ids as numbers puts job 10 after job 9,
  // which sorting by file name would not.
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return jobs;
}

PdfText ReadPdfText(const fs::path& pdf) {
  PdfText out;
  // The HTML goes beside the PDF, so that folder must be writable: job-3.pdf gives job-3.html.
  // WaitForJobs skips it because of its extension.
  const fs::path html = fs::path(pdf).replace_extension(".html");
  if (Run({"pdftotext", "-bbox", pdf.string(), html.string()}) != 0) return out;
  const std::string text = testsupport::ReadFile(html.string());
  // Static, so that the patterns are compiled once and not at each call.
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::istringstream lines(text);
  std::string line;
  std::smatch m;
  // Takes at most one page and one word from each line, relying on pdftotext to put each element
  // on a line of its own. Word text is kept as it stands in the HTML, so an ampersand remains
  // "&amp;".
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, page)) out.pageSizes.push_back({std::stod(m[1]), std::stod(m[2])});
    // The page number is the count of pages seen so far, so words after the second page element
    // get 2. A word before the first page has no page to belong to and is left out.
    if (std::regex_search(line, m, word) && !out.pageSizes.empty())
      out.words.push_back({static_cast<int>(out.pageSizes.size()), std::stod(m[1]), std::stod(m[2]),
                           std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return out;
}

}  // namespace print_test
