// Settings files that are not plain, readable, writable text: each reads as
// the defaults when it cannot be read whole, and none is ever rewritten from
// what could not be read, nor replaced when it is not the user's to write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::ProfileProblem;
using platform::WritePrivateProfileString;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr char kIni[] = "quorvan.ini";
const std::string kSettings = "[Quorvane]\nCompanyLine1=Acme\nNoteLine=Thanks\nModemPort=COM2\nUsingLetterhead=1\n";

class ProfileFiles : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("QUORVANE_HOME", dir.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("QUORVANE_HOME"); }
  std::string Ini() const { return dir.File(kIni); }
  testsupport::TempDir dir;
};

// Every reader gets its default and every write fails.
void ExpectReadsAsDefaultsAndRefusesWrites() {
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "CompanyLine1", "none", 80, kIni), "none");
  EXPECT_EQ(GetPrivateProfileInt("Quorvane", "UsingLetterhead", 7, kIni), 7);
  EXPECT_FALSE(WritePrivateProfileString("Quorvane", "ClientFile", "/books/clients.db", kIni));
}

// Files that cannot be read whole: why, as the program tells it.
TEST_F(ProfileFiles, AFileThatCannotBeReadWholeReadsAsDefaultsAndIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void(const std::string& ini)> make;
    std::string problem;
  } cases[] = {
      // A FIFO would block every reader for ever.
      {"a FIFO", [](const std::string& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); },
       "It is not a regular file"},
      // An endless device would take memory without bound.
      {"a link to /dev/zero", [](const std::string& ini) { fs::create_symlink("/dev/zero", ini); },
       "It is not a regular file"},
      {"a link to /dev/null", [](const std::string& ini) { fs::create_symlink("/dev/null", ini); },
       "It is not a regular file"},
      {"a folder", [](const std::string& ini) { fs::create_directory(ini); }, "It is not a regular file"},
      {"a file larger than 1 MiB",
       [](const std::string& ini) { WriteFile(ini, kSettings + std::string(1 << 20, ';') + "\n"); },
       "It is larger than 1 MiB"},
      // The kernel's own read error: this file reads the reader's memory from
      // address 0, which is never mapped.
      {"a read that fails (EIO)", [](const std::string& ini) { fs::create_symlink("/proc/self/mem", ini); },
       "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Ini());
    c.make(Ini());
    EXPECT_EQ(ProfileProblem(kIni), c.problem);
    ExpectReadsAsDefaultsAndRefusesWrites();
    EXPECT_FALSE(fs::exists(Ini() + ".tmp"));
  }
  // Nothing was replaced: the devices are devices still, the links links.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(Ini()));
  EXPECT_EQ(fs::read_symlink(Ini()), "/proc/self/mem");
}

TEST_F(ProfileFiles, TheLargestFileReadIsOneMiB) {
  const std::string whole = kSettings + std::string((1 << 20) - kSettings.size() - 1, ';') + "\n";
  ASSERT_EQ(whole.size(), std::size_t{1} << 20);
  WriteFile(Ini(), whole);
  EXPECT_EQ(ProfileProblem(kIni), "");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "CompanyLine1", "", 80, kIni), "Acme");
}

// Runs `check` as a user other than root, who is not let past a file's
// permissions: in a child that gives up root when the tests run as root.
// True when every check held.
bool AsAnOrdinaryUser(const fs::path& folder, const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
  if (::chown(folder.c_str(), kNobody, kNobody) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProfileFiles, AFileTheUserMayWriteButNotReadIsNeverRewritten) {
  WriteFile(Ini(), kSettings);
  ASSERT_EQ(::chmod(Ini().c_str(), 0200), 0);
  EXPECT_TRUE(AsAnOrdinaryUser(dir.path(), [] {
    return ProfileProblem(kIni) == "Permission denied" &&
           GetPrivateProfileString("Quorvane", "CompanyLine1", "none", 80, kIni) == "none" &&
           !WritePrivateProfileString("Quorvane", "ClientFile", "/books/clients.db", kIni);
  }));
  ASSERT_EQ(::chmod(Ini().c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(Ini()), kSettings);
}

TEST_F(ProfileFiles, AReadOnlyFileIsReadButNeverReplaced) {
  WriteFile(Ini(), kSettings);
  ASSERT_EQ(::chmod(Ini().c_str(), 0444), 0);
  EXPECT_EQ(ProfileProblem(kIni), "");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "CompanyLine1", "", 80, kIni), "Acme");
  // Refused even for root, whom the permissions would let through.
  EXPECT_FALSE(WritePrivateProfileString("Quorvane", "NoteLine", "changed", kIni));
  EXPECT_TRUE(AsAnOrdinaryUser(dir.path(), [] { return !WritePrivateProfileString("Quorvane", "NoteLine", "changed", kIni); }));
  EXPECT_EQ(ReadFile(Ini()), kSettings);
  struct stat st {};
  ASSERT_EQ(::stat(Ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(ProfileFiles, AWrittenFileKeepsItsPermissions) {
  WriteFile(Ini(), kSettings);
  ASSERT_EQ(::chmod(Ini().c_str(), 0600), 0);
  EXPECT_TRUE(WritePrivateProfileString("Quorvane", "NoteLine", "changed", kIni));
  struct stat st {};
  ASSERT_EQ(::stat(Ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A file typed in a UTF-8 editor: its characters are read as the program's
// Windows-1252 bytes; a Windows-1252 file reads as it always did.
TEST_F(ProfileFiles, UTF8ValuesReadAsTheirCharactersAndWindows1252AsItIs) {
  WriteFile(Ini(),
            "[Quorvane]\n"
            "CompanyLine1=Caf\xC3\xA9 M\xC3\xBCller\n"           // UTF-8
            "CompanyLine2=Caf\xE9 M\xFCller\n"                   // Windows-1252
            "CompanyLine3=Price in \xE2\x82\xAC \xE2\x80\x93 net\n"  // euro sign, en dash
            "CompanyLine4=Arrow \xE2\x86\x92 here\n"             // no Windows-1252 byte
            "CompanyLine5=\xC3\n");                              // cut short: not UTF-8
  const struct {
    const char* key;
    std::string value;
  } cases[] = {
      {"CompanyLine1", "Caf\xE9 M\xFCller"},
      {"CompanyLine2", "Caf\xE9 M\xFCller"},
      {"CompanyLine3", "Price in \x80 \x96 net"},
      {"CompanyLine4", "Arrow ? here"},
      {"CompanyLine5", "\xC3"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileString("Quorvane", c.key, "", 80, kIni), c.value) << c.key;
  // A value is cut to its buffer as the program's bytes, one per character.
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "CompanyLine1", "", 5, kIni), "Caf\xE9");
}

TEST_F(ProfileFiles, AByteOrderMarkIsPassedOverAndKept) {
  const std::string bom = "\xEF\xBB\xBF";
  WriteFile(Ini(), bom + "[Quorvane]\r\nCompanyLine1=Caf\xC3\xA9\r\n");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "CompanyLine1", "", 80, kIni), "Caf\xE9");
  ASSERT_TRUE(WritePrivateProfileString("Quorvane", "NoteLine", "Thanks", kIni));
  // One section still, the new key in it; the mark stays where it was.
  EXPECT_EQ(ReadFile(Ini()), bom + "[Quorvane]\r\nCompanyLine1=Caf\xC3\xA9\r\nNoteLine=Thanks\r\n");
}

}  // namespace
