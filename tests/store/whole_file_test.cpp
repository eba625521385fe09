// Files put in place whole: what replaces what, and what stays.
#include "store/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // The mask keeps the permission, set-id and sticky bits and drops the file type.
  return st.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFile, ANewFileGetsTheUmasksModeAndAnOldOneKeepsItsOwn) {
  testsupport::TempDir dir;
  // The umask belongs to the whole process, so the old one is kept and put back after the writes.
  const mode_t mask = ::umask(027);
  ASSERT_TRUE(store::WriteWholeFile(dir.File("new.txt"), "new").IsOk());
  EXPECT_EQ(ReadFile(dir.File("new.txt")), "new");
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(ModeOf(dir.File("new.txt")), 0640u);

  WriteFile(dir.File("old.txt"), "old");
  ::chmod(dir.File("old.txt").c_str(), 0604);
  ASSERT_TRUE(store::WriteWholeFile(dir.File("old.txt"), "replaced").IsOk());
  ::umask(mask);
  EXPECT_EQ(ReadFile(dir.File("old.txt")), "replaced");
  // The mask would have taken away the read bit for others, so 0604 shows that the old mode was
  // kept.
  EXPECT_EQ(ModeOf(dir.File("old.txt")), 0604u);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"new.txt", "old.txt"})) << "no temporary file left";
}

TEST(WholeFile, ALinkStaysALinkAndADeviceADevice) {
  testsupport::TempDir dir;
  WriteFile(dir.File("real.txt"), "old");
  fs::create_symlink(dir.File("real.txt"), dir.File("link.txt"));
  ASSERT_TRUE(store::WriteWholeFile(dir.File("link.txt"), "through the link").IsOk());
  EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
  // The text must arrive in the link's target while the link itself remains.
  EXPECT_EQ(ReadFile(dir.File("real.txt")), "through the link");

  ASSERT_TRUE(store::WriteWholeFile("/dev/null", "gone").IsOk());
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(WholeFile, AnUncommittedOrUnmadeFileLeavesEverythingAsItWas) {
  testsupport::TempDir dir;
  WriteFile(dir.File("old.txt"), "old");
  {
    // Goes out of scope without being committed, and the directory must then hold just the old
    // file.
    store::PendingFile pending(dir.File("old.txt"));
    ASSERT_TRUE(pending.Made().IsOk());
    ASSERT_TRUE(pending.Write("never put in place").IsOk());
    EXPECT_EQ(fs::path(pending.Path()).parent_path(), dir.path()) << "beside its target";
  }
  EXPECT_EQ(ReadFile(dir.File("old.txt")), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"old.txt"});

  // The parent directories do not exist, so no file can be made. The status names the target the
  // caller asked for.
  const store::Status missing = store::WriteWholeFile(dir.File("no/such/file.txt"), "x");
  EXPECT_FALSE(missing.IsOk());
  EXPECT_EQ(missing.file, dir.File("no/such/file.txt"));
  EXPECT_EQ(missing.reason, "No such file or directory");
}

}  // namespace
