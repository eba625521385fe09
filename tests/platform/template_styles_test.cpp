// Template style words: every template of the program parses, each word
// is taken only by the kinds it means something for, and what the words
// ask for is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog_runner.h"
#include "platform/application.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "platform/window.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::Window;
namespace seam = platform::seam;

TEST(TemplateStyles, EveryTemplateOfTheProgramParses) {
  platform::Application::Ensure();
  // Counts the templates tried: a folder without .dlg files would otherwise pass with nothing
  // checked.
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORVANE_SOURCE_DIR "/resources/dialogs")) {
    if (entry.path().extension() != ".dlg") continue;
    std::string error;
    // The file's name without its extension is the name the loader is asked for.
    EXPECT_TRUE(platform::LoadDialogTemplate(entry.path().stem().string(), &error)) << error;
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

struct Refused {
  const char* line;
  const char* word;
};

// Most of these words are valid on another kind, so the refusal comes from the pairing and not
// from the spelling. For EDIT the answer also depends on multiline: wantreturn, autovscroll and
// vscroll are refused without it, and password is refused with it.
const Refused kRefused[] = {
    {"EDIT 1 \"\" 1 2 30 12 border sort", "sort"},
    {"COMBOBOX 1 \"\" 1 2 30 40 notify", "notify"},
    {"COMBOBOX 1 \"\" 1 2 30 40 usetabstops", "usetabstops"},
    {"COMBOBOX 1 \"\" 1 2 30 40 nointegralheight", "nointegralheight"},
    {"EDIT 1 \"\" 1 2 30 12 wantreturn", "wantreturn"},
    {"EDIT 1 \"\" 1 2 30 12 autovscroll", "autovscroll"},
    {"EDIT 1 \"\" 1 2 30 12 vscroll", "vscroll"},
    {"EDIT 1 \"\" 1 2 30 40 multiline password", "password"},
    {"EDIT 1 \"\" 1 2 30 12 oemconvert", "oemconvert"},
    {"LTEXT 1 \"\" 1 2 30 8 border", "border"},
    {"LTEXT 1 \"\" 1 2 30 8 tabstop", "tabstop"},
    {"CTEXT 1 \"\" 1 2 30 8 nowordwrap", "nowordwrap"},
    {"PUSHBUTTON 1 \"&Go\" 1 2 30 12 noprefix", "noprefix"},
    {"LISTBOX 1 \"\" 1 2 30 40 grayrect", "grayrect"},
    {"FRAME 1 \"\" 1 2 30 40 readonly", "readonly"},
    {"GROUPBOX 1 \"\" 1 2 30 40 sort", "sort"},
};

TEST(TemplateStyles, AWordWithoutMeaningForItsKindIsRefusedByTemplateAndWord) {
  for (const Refused& r : kRefused) {
    std::string error;
    std::string text = std::string("DIALOG STYLED 0 0 100 100\n") + r.line + "\n";
    EXPECT_FALSE(platform::ParseDialogTemplate(text, &error)) << r.line;
    // The message has to carry both the template's name and the offending word, so that a bad line
    // can be found among many templates.
    EXPECT_NE(error.find("STYLED"), std::string::npos) << error;
    EXPECT_NE(error.find(r.word), std::string::npos) << error;
  }
  std::string error;
  // The dialog's own STYLE line is held to the same rule as the control lines.
  EXPECT_FALSE(platform::ParseDialogTemplate("DIALOG STYLED 0 0 100 100\nSTYLE popup thickframe\n", &error));
  EXPECT_NE(error.find("thickframe"), std::string::npos) << error;
}

TEST(TemplateNames, AnIdMayCarryANameAndAPlainIdStillParses) {
  std::string error;
  // Three forms in one template: Name=id, a bare id, and a name with an underscore and a digit
  // after its first letter.
  auto t = platform::ParseDialogTemplate(
      "DIALOG NAMED 0 0 100 100\n"
      "LISTBOX Clients=100 \"\" 1 2 30 40 notify\n"
      "EDIT 101 \"\" 1 2 30 12 border\n"
      "ICONBUTTON Ok_2=924 \"OK\" 1 2 22 24 tabstop\n",
      &error);
  ASSERT_TRUE(t) << error;
  // Must stop the test here, as the lines below index the controls directly.
  ASSERT_EQ(t->controls.size(), 3u);
  EXPECT_EQ(t->controls[0].name, "Clients");
  EXPECT_EQ(t->controls[0].id, 100);
  EXPECT_EQ(t->controls[0].kind, platform::ControlKind::ListBox);
  EXPECT_TRUE(t->controls[0].Has(platform::kNotify));
  EXPECT_EQ(t->controls[1].name, "");
  EXPECT_EQ(t->controls[1].id, 101);
  EXPECT_EQ(t->controls[2].name, "Ok_2");
  // Compares addresses: Find hands back the element inside the template's own list, not a copy of
  // it.
  EXPECT_EQ(t->Find(924), &t->controls[2]);
}

TEST(TemplateNames, ABadOrRepeatedNameIsRefusedWithItsLine) {
  struct Bad {
    const char* lines;
    const char* why;  // a part of the message
  };
  // In order: a hyphen in the name, a leading digit, nothing before the equals sign, a name on id
  // -1, an id that is no number, no id at all, and one name on two controls. The last is refused
  // although the ids and kinds differ, so names are unique across the whole template.
  const Bad kBad[] = {
      {"EDIT Two-Words=1 \"\" 1 2 30 12", "Two-Words"},
      {"EDIT 9Lives=1 \"\" 1 2 30 12", "9Lives"},
      {"EDIT =1 \"\" 1 2 30 12", "no identifier"},
      {"EDIT Gone=-1 \"\" 1 2 30 12", "Gone"},
      {"EDIT Name=x \"\" 1 2 30 12", "id"},
      {"EDIT Name= \"\" 1 2 30 12", "id"},
      {"EDIT Name=1 \"\" 1 2 30 12\nLTEXT Name=2 \"\" 1 2 30 8", "Name given twice"},
  };
  for (const Bad& b : kBad) {
    std::string error;
    EXPECT_FALSE(platform::ParseDialogTemplate(std::string("DIALOG NAMED 0 0 100 100\n") + b.lines, &error)) << b.lines;
    EXPECT_NE(error.find("of NAMED"), std::string::npos) << error;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
}

TEST(TemplateStyles, EachWordParsesOnAKindThatTakesIt) {
  // The counterpart of kRefused: sort, refused on EDIT, is taken on LISTBOX and COMBOBOX, and
  // password passes on an EDIT without multiline. A parser that refused too much would pass the
  // earlier test but fail here.
  const char* kTaken[] = {
      "PUSHBUTTON 1 \"&Go\" 1 2 30 12 tabstop group disabled hidden",
      "EDIT 1 \"\" 1 2 30 12 border tabstop autohscroll readonly uppercase password",
      "EDIT 1 \"\" 1 2 30 40 multiline wantreturn autovscroll autohscroll vscroll hscroll",
      "LISTBOX 1 \"\" 1 2 30 40 notify sort nointegralheight usetabstops vscroll hscroll border",
      "COMBOBOX 1 \"\" 1 2 30 40 sort vscroll tabstop",
      "LTEXT 1 \"\" 1 2 30 8 noprefix nowordwrap",
      "FRAME 1 \"\" 1 2 30 8 grayrect",
      "FRAME 1 \"\" 1 2 30 8 blackframe",
  };
  for (const char* line : kTaken) {
    std::string error;
    // The STYLE line is the same for every case, so the dialog's own words are tried along with
    // each control line.
    EXPECT_TRUE(platform::ParseDialogTemplate(
        std::string("DIALOG STYLED 0 0 100 100\nSTYLE popup caption sysmenu modalframe dlgframe visible center\n") + line,
        &error))
        << error;
  }
}

// Lists 100 to 103 cut to whole rows, 110 to 113 of the template's height.
constexpr char kHeightsTemplate[] = R"(
DIALOG HEIGHTS 0 0 300 200
LISTBOX 100 "" 5 5 40 41 border
LISTBOX 101 "" 50 5 40 47 border
LISTBOX 102 "" 95 5 40 53 border
LISTBOX 103 "" 140 5 40 59 border
LISTBOX 110 "" 5 100 40 41 border nointegralheight
LISTBOX 111 "" 50 100 40 47 border nointegralheight
LISTBOX 112 "" 95 100 40 53 border nointegralheight
LISTBOX 113 "" 140 100 40 59 border nointegralheight
)";

TEST(TemplateStyles, AListIsCutToWholeRowsUnlessToldNot) {
  std::vector<double> rows;
  std::vector<int> heights;
  platform_test::RunDialog(kHeightsTemplate, [&](Window w) {
    // The order matters to the checks below: results 0 to 3 are the lists that are cut, and 4 to 7
    // are the uncut lists of the same heights, so i and 4 + i make a pair.
    for (int id : {100, 101, 102, 103, 110, 111, 112, 113}) {
      // A fractional count, so a row that is only partly in view shows up as a part of one.
      rows.push_back(seam::ListRowsShown(w, id));
      heights.push_back(w.ItemRect(id).Height());
    }
  });
  ASSERT_EQ(rows.size(), 8u);
  bool someUncut = false;
  for (int i = 0; i < 4; ++i) {
    // The template's height turned into pixels. A cut list may be at most this high, an uncut one
    // exactly this high.
    int asked = platform::DialogUnitsToPixels(0, 0, 0, std::vector<int>{41, 47, 53, 59}[i]).Height();
    // The cast drops any fraction, so the two are equal only for a whole number of rows: 4.0
    // passes, 4.5 does not.
    EXPECT_DOUBLE_EQ(rows[i], static_cast<int>(rows[i])) << i;  // whole rows
    EXPECT_LE(heights[i], asked) << i;
    EXPECT_EQ(heights[4 + i], asked) << i;
    // One uneven height is enough. Had all four happened to fit whole rows, the test could not
    // tell cut lists from uncut ones.
    if (rows[4 + i] != static_cast<int>(rows[4 + i])) someUncut = true;
  }
  EXPECT_TRUE(someUncut);  // a height that is no whole number of rows stays so
}

// Runs the template as a dialog, saves its picture to the file and returns the bytes, so that two
// drawings can be compared as strings. The caller gives each grab a file of its own.
std::string GrabOf(const std::string& templateText, const std::string& item, const std::string& file) {
  std::string bytes;
  platform_test::RunDialog(templateText, [&](Window w) {
    // An empty item means nothing is added, which lets templates without a control 100 use this
    // too.
    if (!item.empty()) w.ListAdd(100, item);
    // A failed assertion leaves only the lambda: the test is marked failed and GrabOf returns an
    // empty string.
    ASSERT_TRUE(seam::Grab(w, file));
    bytes = testsupport::ReadFile(file);
  });
  return bytes;
}

TEST(TemplateStyles, UseTabStopsExpandsTabsToStopsOfItsOwn) {
  testsupport::TempDir dir;
  // The two templates differ in usetabstops alone, down to the same dialog name, so a difference
  // in the pictures can come only from that word.
  const std::string with = "DIALOG TABS 0 0 200 40\nLISTBOX 100 \"\" 0 0 200 40 usetabstops nointegralheight\n";
  const std::string without = "DIALOG TABS 0 0 200 40\nLISTBOX 100 \"\" 0 0 200 40 nointegralheight\n";
  // The same drawing for an item without tabs, a different one with.
  EXPECT_EQ(GrabOf(with, "plain", dir.File("a.png")), GrabOf(without, "plain", dir.File("b.png")));
  // The same tabbed item in both lists: with the word the tabs move the text to stops, so the
  // bytes must differ.
  EXPECT_NE(GrabOf(with, "a\tb\tc", dir.File("c.png")), GrabOf(without, "a\tb\tc", dir.File("d.png")));
}

TEST(TemplateStyles, ACaptionlessDialogFrameIsDrawn) {
  testsupport::TempDir dir;
  // Neither dialog has a caption, so the frame is the only thing that can set the two pictures
  // apart.
  EXPECT_NE(GrabOf("DIALOG FRAMED 0 0 60 30\nSTYLE popup dlgframe\n", "", dir.File("a.png")),
            GrabOf("DIALOG FRAMED 0 0 60 30\nSTYLE popup\n", "", dir.File("b.png")));
}

// Answers true to the Init message and false to everything else, the least a dialog procedure
// needs for this test.
bool NOPROC(Window, const platform::Message& m) { return m.kind == platform::Msg::Init; }

TEST(TemplateStyles, AModelessDialogShowsAtOnceOnlyWhenVisible) {
  platform::Application::Ensure();
  // Without "visible" the window must stay hidden after CreateDialog until ShowWindow is called.
  // With it the window is up at once, and the later ShowWindow must leave it shown.
  for (bool visible : {false, true}) {
    std::string text = std::string("DIALOG MODELESS 0 0 60 30\nSTYLE popup caption") + (visible ? " visible" : "") + "\n";
    Window w = platform::CreateDialog(*platform::ParseDialogTemplate(text), Window(), NOPROC);
    EXPECT_EQ(w.IsShown(), visible);
    platform::ShowWindow(w);
    EXPECT_TRUE(w.IsShown());
    // No modal run ends this dialog, so each pass destroys its own window before the next one is
    // made.
    w.Destroy();
  }
}

}  // namespace
