// The program installed as a desktop program: everything in its place under
// the prefix, the menu entry and the description valid, the manual found.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "quorvane_version.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Discards both output streams and returns the raw status of std::system, which is good for
// comparing with 0 but is not the plain exit code.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
// `command -v` is built into the shell and succeeds when the tool is on the PATH, so the tool
// itself is not run.
bool Have(const char* tool) { return Shell(std::string("command -v ") + tool) == 0; }

// gtest builds a new fixture for each test, so each one installs into a temporary prefix of its
// own and cannot see what another did there.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a broken install is reported
    // once here and not as a string of missing files.
    ASSERT_EQ(Shell("cmake --install '" QUORVANE_BUILD_DIR "' --prefix '" + prefix.path().string() + "'"), 0);
  }
  // `relative` must not start with a slash: joining an absolute path would drop the prefix and
  // point into the real system.
  fs::path At(const std::string& relative) const { return prefix.path() / relative; }
  testsupport::TempDir prefix;
};

TEST_F(Installed, EveryFileIsInItsUsualPlace) {
  for (const char* file : {"bin/quorvane", "share/quorvane/QUORVAN.HLP",
                           "share/applications/org.quorvane.Quorvane.desktop",
                           "share/metainfo/org.quorvane.Quorvane.metainfo.xml",
                           "share/icons/hicolor/scalable/apps/org.quorvane.Quorvane.svg",
                           "share/man/man1/quorvane.1.gz", "share/bash-completion/completions/quorvane",
                           "share/doc/quorvane/copyright", "share/doc/quorvane/changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    // Size 16 gives share/icons/hicolor/16x16/apps/org.quorvane.Quorvane.png.
    const std::string file = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                             "/apps/org.quorvane.Quorvane.png";
    EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
  }
  // Runs the installed copy, which shows that it starts from its new place.
  EXPECT_EQ(Shell("'" + At("bin/quorvane").string() + "' --version"), 0);
}

std::string Read(const fs::path& file) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string, so a phrase expected once is then counted 0 times.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
  // in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The version is written once, in CMakeLists.txt; the installed files carry it.
TEST_F(Installed, TheHelpFileAndTheDescriptionCarryTheProgramsVersion) {
  const std::string version = kQuorvaneVersion;
  const std::string help = Read(At("share/quorvane/QUORVAN.HLP"));
  EXPECT_EQ(Count(help, "Quorvane version " + version + " keeps"), 1u);
  // The escaped quote right after the version pins its end, so a longer version such as one with a
  // further digit would not match.
  EXPECT_EQ(Count(help, "Version " + version + "&quot;"), 1u);
  EXPECT_EQ(Count(help, "v." + version + "&quot;"), 1u);
  EXPECT_EQ(Count(Read(At("share/metainfo/org.quorvane.Quorvane.metainfo.xml")),
                  "<release version=\"" + version + "\""), 1u);
  // CMake's placeholders have the form @NAME@, so one left unfilled would show as an @.
  EXPECT_EQ(Count(help, "@"), 0u);
}

// What the validators say, when they say anything.
std::string Said(const std::string& command) {
  std::string out;
  // Standard error is joined to the output, so complaints on either stream end up in the returned
  // text.
  if (std::FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    // Marks a non-zero exit in the text, so a tool that fails without a word still differs from
    // the empty string the callers expect.
    if (::pclose(p) != 0) out += "(failed)";
  }
  return out;
}

TEST_F(Installed, TheMenuEntryAndTheDescriptionAreValid) {
  // Both tools are optional on a build machine, so without them the test is skipped and not
  // failed.
  if (!Have("desktop-file-validate") || !Have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
  EXPECT_EQ(Said("desktop-file-validate '" + At("share/applications/org.quorvane.Quorvane.desktop").string() + "'"), "");
  // Pedantic, the validator asks for a lower-case id; the id is the desktop
  // file's name, which the program sets and the desktop matches by.
  EXPECT_EQ(Said("appstreamcli validate --pedantic --no-net '" +
                 At("share/metainfo/org.quorvane.Quorvane.metainfo.xml").string() + "'"),
            "P: org.quorvane.Quorvane:3: cid-contains-uppercase-letter org.quorvane.Quorvane\n\n"
            "\u2714 Validation was successful: pedantic: 1\n");
  const std::string metainfo = Read(At("share/metainfo/org.quorvane.Quorvane.metainfo.xml"));
  for (const char* part : {"<url type=\"homepage\">https://", "<developer_name>", "<content_rating type=\"oars-1.1\""})
    EXPECT_EQ(Count(metainfo, part), 1u) << part;
}

TEST_F(Installed, ManFindsTheManPageAndItRendersWithoutAWarning) {
  if (!Have("man")) GTEST_SKIP() << "man is not installed";
  const std::string page = At("share/man/man1/quorvane.1.gz").string();
  EXPECT_EQ(Said("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '" + page + "' >/dev/null"), "");
  // Looks the page up by name with MANPATH set to the installed tree, which tests its place as
  // well as its text; `cat` as the pager keeps man from waiting for a key.
  const std::string text = Said("MANWIDTH=80 MANPATH='" + At("share/man").string() + "' man -P cat quorvane");
  for (const char* part : {"QUORVANE(1)", "FILES", "ENVIRONMENT", "QUORVANE_HOME", "XDG_DATA_HOME", "CUPS_SERVER"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

}  // namespace
