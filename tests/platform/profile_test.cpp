/*
 * Runs the settings reader and writer against real files: a test puts quorvan.ini into some state,
 * calls the profile functions by the bare file name, then compares the value returned or the
 * file's exact bytes. QUORVANE_HOME is the state that tests and functions share, so it has to
 * point at the temporary folder before the first call. Nothing is passed from a write to a later
 * read but the file itself. The last test turns to the folder, and tells apart naming it, which
 * leaves the disk alone, and checking it, which may create it.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;
using testsupport::ReadFile;
using testsupport::WriteFile;

class Profile : public ::testing::Test {
 protected:
  // The last argument replaces a value already in the environment, so the tests never touch the
  // settings of whoever runs them.
  void SetUp() override { ::setenv("QUORVANE_HOME", dir.path().c_str(), 1); }
  std::string Ini() const { return dir.File("quorvan.ini"); }
  testsupport::TempDir dir;
};

TEST_F(Profile, BareFileNameLivesInTheWindowsDirectory) {
  EXPECT_EQ(platform::WindowsDirectory(), dir.path().string());
  // Starts with no file at all: the write makes the file, the section and the key.
  EXPECT_TRUE(WritePrivateProfileString("Quorvane", "NoteLine", "Thanks", "quorvan.ini"));
  EXPECT_EQ(ReadFile(Ini()), "[Quorvane]\nNoteLine=Thanks\n");
}

TEST_F(Profile, ReadsSectionsAndKeysWithoutRegardToCaseAndTheFirstDuplicateWins) {
  // [other] stands first, so a reader that ignored sections would return its NoteLine. Of the two
  // sections whose names differ only in case, the first is used: ModemPort is COM2, not COM4.
  // Blanks around the key and the value are dropped.
  WriteFile(Ini(),
            "junk line without equals\n"
            "[other]\nNoteLine=wrong section\n"
            "[QUORVANE]\n"
            "; a comment=not a key\n"
            "noteline =  first  \n"
            "NoteLine=second\n"
            "ModemPort=COM2\n"
            "[Quorvane]\nModemPort=COM4\n");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "NoteLine", "d", 80, "quorvan.ini"), "first");
  EXPECT_EQ(GetPrivateProfileString("quorvane", "MODEMPORT", "d", 10, "quorvan.ini"), "COM2");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "Absent", "default", 80, "quorvan.ini"), "default");
  EXPECT_EQ(GetPrivateProfileString("Missing", "NoteLine", "dflt", 80, "quorvan.ini"), "dflt");
}

// The size counts a terminating NUL, as in the Windows call: 10 leaves nine characters,
// "COM1-and-", and 5 leaves "0123" of the default. A size of 0 must give an empty text rather than
// wrap below zero.
TEST_F(Profile, ValuesAndDefaultsAreCutToTheBufferLessOne) {
  WriteFile(Ini(), "[Quorvane]\r\nModemPort=COM1-and-much-more\r\n");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "ModemPort", "", 10, "quorvan.ini"), "COM1-and-");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "Absent", "0123456789abc", 5, "quorvan.ini"), "0123");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "ModemPort", "", 0, "quorvan.ini"), "");
}

// The default of 7 shows which case applies: a key that is there without a number gives 0, and
// only an absent key gives 7.
TEST_F(Profile, IntegersReadTheLeadingNumber) {
  WriteFile(Ini(), "[Quorvane]\nA=1\nB=0\nC=12abc\nD=abc\nE=-3\nF=\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"A", 1}, {"B", 0}, {"C", 12}, {"D", 0}, {"E", -3}, {"F", 0}, {"Absent", 7}};
  for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("Quorvane", c.key, 7, "quorvan.ini"), c.expected) << c.key;
}

TEST_F(Profile, MissingFileGivesDefaults) {
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "ClientFile", "clients.db", 144, "quorvan.ini"), "clients.db");
  EXPECT_EQ(GetPrivateProfileInt("Quorvane", "IndentMultiLines", 1, "quorvan.ini"), 1);
}

TEST_F(Profile, WriteKeepsEveryOtherLineAndItsLineEnds) {
  const std::string before =
      "; settings\r\n"
      "[Other]\r\nkey=1\r\n"
      "[quorvane]\r\nNOTELINE=old\r\nModemPort=COM1\r\n\r\n"
      "[Tail]\r\nx=y";  // no final newline
  WriteFile(Ini(), before);
  // Replaced in place, and the key takes the caller's spelling: NOTELINE becomes NoteLine.
  ASSERT_TRUE(WritePrivateProfileString("Quorvane", "NoteLine", "new", "quorvan.ini"));
  // A new key goes after the section's last line that isn't blank, so the blank line still parts
  // it from [Tail].
  ASSERT_TRUE(WritePrivateProfileString("Quorvane", "DialingPrefix", "9,", "quorvan.ini"));
  // The last line has no line end, so it must gain one first, or the header would join it as
  // "x=y[Brand New]".
  ASSERT_TRUE(WritePrivateProfileString("Brand New", "k", "v", "quorvan.ini"));
  EXPECT_EQ(ReadFile(Ini()),
            "; settings\r\n"
            "[Other]\r\nkey=1\r\n"
            "[quorvane]\r\nNoteLine=new\r\nModemPort=COM1\r\nDialingPrefix=9,\r\n\r\n"
            "[Tail]\r\nx=y\r\n"
            "[Brand New]\r\nk=v\r\n");
  EXPECT_EQ(GetPrivateProfileString("Quorvane", "NoteLine", "", 80, "quorvan.ini"), "new");
}

TEST_F(Profile, AFailedWriteLeavesTheOldFileWhole) {
  const std::string before = "[Quorvane]\nNoteLine=kept\n";
  WriteFile(Ini(), before);
  // The temporary file cannot be made where a directory stands in its way.
  ASSERT_EQ(::mkdir((Ini() + ".tmp").c_str(), 0755), 0);
  EXPECT_FALSE(WritePrivateProfileString("Quorvane", "NoteLine", "lost", "quorvan.ini"));
  // A writer that emptied the old file before it had the new one ready would fail here.
  EXPECT_EQ(ReadFile(Ini()), before);
}

// People keep their settings in a folder of their own and link to them: a
// write changes the link's target and leaves the link a link.
TEST_F(Profile, AWriteThroughASymbolicLinkChangesItsTarget) {
  namespace fs = std::filesystem;
  const fs::path dotfiles = dir.path() / "dotfiles";
  fs::create_directories(dotfiles / "deeper");
  struct Case {
    const char* what;
    fs::path link;    // the link quorvan.ini points through
    fs::path target;  // where the settings really are
    bool targetExists;
  } cases[] = {
      {"relative link", "dotfiles/quorvan.ini", dotfiles / "quorvan.ini", true},
      {"absolute link", dotfiles / "quorvan.ini", dotfiles / "quorvan.ini", true},
      {"link to a link", "dotfiles/hop.ini", dotfiles / "deeper" / "real.ini", true},
      {"link to nothing yet", "dotfiles/quorvan.ini", dotfiles / "quorvan.ini", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Ini());
    // Removing quorvan.ini removed only the link. A target left by an earlier case would spoil
    // "link to nothing yet".
    for (const fs::path& p : {dotfiles / "quorvan.ini", dotfiles / "hop.ini", dotfiles / "deeper" / "real.ini"})
      fs::remove(p);
    // A relative link is resolved from the folder that holds it, so this one leads to
    // dotfiles/deeper/real.ini.
    if (c.link.filename() == "hop.ini") fs::create_symlink("deeper/real.ini", dotfiles / "hop.ini");
    fs::create_symlink(c.link, Ini());
    if (c.targetExists) WriteFile(c.target.string(), "[Quorvane]\nNoteLine=old\n");

    EXPECT_TRUE(WritePrivateProfileString("Quorvane", "NoteLine", "new", "quorvan.ini"));
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(fs::read_symlink(Ini()), c.link);
    EXPECT_EQ(ReadFile(c.target.string()), "[Quorvane]\nNoteLine=new\n");
    EXPECT_EQ(GetPrivateProfileString("Quorvane", "NoteLine", "", 80, "quorvan.ini"), "new");
    // The iterator doesn't descend, so each folder that holds a link or a target is searched for a
    // leftover temporary file.
    for (const fs::path& folder : {dir.path(), dotfiles, dotfiles / "deeper"})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// Naming the data home makes nothing; making it makes the folder itself,
// for its owner alone, and never a folder above $QUORVANE_HOME.
TEST_F(Profile, TheWindowsDirectoryIsNamedWithoutMakingItAndMadeWithoutItsParents) {
  namespace fs = std::filesystem;
  const std::string nested = dir.File("a/b");
  ::setenv("QUORVANE_HOME", nested.c_str(), 1);
  EXPECT_EQ(platform::WindowsDirectory(), nested);
  EXPECT_EQ(platform::ProfilePath("quorvan.ini"), nested + "/quorvan.ini");
  EXPECT_FALSE(fs::exists(dir.File("a")));
  // Only the last folder of the path may be made, and "a" is absent, so making "a/b" fails.
  EXPECT_EQ(platform::CheckWindowsDirectory().problem, "No such file or directory");
  EXPECT_FALSE(fs::exists(dir.File("a")));

  fs::create_directory(dir.File("a"));
  // With a fixed mask of 022 a folder made with ordinary permissions would come out as 0755, so
  // the 0700 below must have been asked for.
  const mode_t mask = ::umask(022);
  const platform::WindowsDirectoryCheck made = platform::CheckWindowsDirectory();
  ::umask(mask);
  EXPECT_EQ(made.path, nested);
  EXPECT_EQ(made.problem, "");
  struct stat st {};
  ASSERT_EQ(::stat(nested.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_TRUE(fs::is_empty(nested)) << "the probe is gone";

  // The default data home below the XDG data folder makes that folder too.
  ::unsetenv("QUORVANE_HOME");
  ::setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  EXPECT_EQ(platform::WindowsDirectory(), dir.File("xdg/quorvane"));
  EXPECT_FALSE(fs::exists(dir.File("xdg")));
  EXPECT_EQ(platform::CheckWindowsDirectory().problem, "");
  EXPECT_TRUE(fs::is_directory(dir.File("xdg/quorvane")));
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
