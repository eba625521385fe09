// The program installed as a desktop program: everything in its place under
// the prefix, the menu entry and the description valid, the manual found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "quorvane_version.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
bool Have(const char* tool) { return Shell(std::string("command -v ") + tool) == 0; }

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Shell("cmake --install '" QUORVANE_BUILD_DIR "' --prefix '" + prefix.path().string() + "'"), 0);
  }
  fs::path At(const std::string& relative) const { return prefix.path() / relative; }
  testsupport::TempDir prefix;
};

TEST_F(Installed, EveryFileIsInItsUsualPlace) {
  for (const char* file : {"bin/quorvane", "share/quorvane/QUORVAN.HLP",
                           "share/applications/org.quorvane.Quorvane.desktop",
                           "share/metainfo/org.quorvane.Quorvane.metainfo.xml",
                           "share/icons/hicolor/16x16/apps/org.quorvane.Quorvane.png",
                           "share/icons/hicolor/32x32/apps/org.quorvane.Quorvane.png",
                           "share/icons/hicolor/48x48/apps/org.quorvane.Quorvane.png",
                           "share/icons/hicolor/64x64/apps/org.quorvane.Quorvane.png"})
    EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
  EXPECT_EQ(Shell("'" + At("bin/quorvane").string() + "' --version"), 0);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The version is written once, in CMakeLists.txt; the installed files carry it.
TEST_F(Installed, TheHelpFileAndTheDescriptionCarryTheProgramsVersion) {
  const std::string version = kQuorvaneVersion;
  const std::string help = Read(At("share/quorvane/QUORVAN.HLP"));
  EXPECT_EQ(Count(help, "Quorvane version " + version + " keeps"), 1u);
  EXPECT_EQ(Count(help, "Version " + version + "&quot;"), 1u);
  EXPECT_EQ(Count(help, "v." + version + "&quot;"), 1u);
  EXPECT_EQ(Count(Read(At("share/metainfo/org.quorvane.Quorvane.metainfo.xml")),
                  "<release version=\"" + version + "\""), 1u);
  EXPECT_EQ(Count(help, "@"), 0u);
}

TEST_F(Installed, TheMenuEntryAndTheDescriptionAreValid) {
  if (!Have("desktop-file-validate") || !Have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
  EXPECT_EQ(Shell("desktop-file-validate '" + At("share/applications/org.quorvane.Quorvane.desktop").string() + "'"), 0);
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" +
                  At("share/metainfo/org.quorvane.Quorvane.metainfo.xml").string() + "'"),
            0);
}

}  // namespace
