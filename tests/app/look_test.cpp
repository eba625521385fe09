// The drawing of the program's own buttons, its grey colours, the list font
// and the splash, checked on a recording device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/splash.h"
#include "tests/app/every_dialog.h"
#include "tests/invoices/invoice_fixture.h"
#include "tests/support/temp_dir.h"
#include "platform/application.h"
#include "platform/dialog_template.h"
#include "platform/recording_dc.h"
#include "platform/test_seam.h"
#include "services/buttons.h"
#include "services/colors.h"
#include "services/list_font.h"
#include "quorvane_version.h"

namespace {

using platform::DrawAction;
using platform::DrawItem;
using platform::LineSegment;
using platform::Pen;
using platform::RecordingDC;

// Grey of the shadow lines, darker than the 192 grey of the button face. Pens are part of the line
// comparison, so style and width must match as well as colour.
constexpr Pen kDark{platform::PenStyle::Solid, 0, platform::Rgb(128, 128, 128)};
constexpr Pen kBlack = platform::kBlackPen;
constexpr Pen kWhite = platform::kWhitePen;

// The item keeps a pointer to dc, so the recording context must outlive it.
DrawItem Item(RecordingDC& dc, int id, platform::Rect rc, DrawAction action, bool selected, bool focus) {
  DrawItem d;
  d.id = id;
  d.rc = rc;
  d.action = action;
  d.selected = selected;
  d.focus = focus;
  d.dc = &dc;
  return d;
}

// Keeps just the coordinates, in the order left, top, right, bottom, so that tests can compare
// frames as plain lists of numbers.
std::vector<std::vector<int>> Rectangles(const RecordingDC& dc) {
  std::vector<std::vector<int>> out;
  for (const auto& c : dc.CallsNamed("Rectangle")) out.push_back(c.args);
  return out;
}

// The raised edge of rectangle r: a two-pixel grey shadow bottom and right,
// a white highlight left and top.
std::vector<LineSegment> Raised(platform::Rect r) {
  // Compared in order, so this is also the drawing sequence. For {0, 0, 69, 69} the outer shadow
  // runs (1,67) to (67,67) and up to (67,0), the inner one (1,66) to (66,66) and up to (66,1). The
  // highlight comes last, from (1,66) to (1,1) and on to (67,1), and so covers the start of the
  // inner shadow at (1,66).
  return {
      {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, kDark},
      {{r.right - 2, r.bottom - 2}, {r.right - 2, r.top}, kDark},
      {{r.left + 1, r.bottom - 3}, {r.right - 3, r.bottom - 3}, kDark},
      {{r.right - 3, r.bottom - 3}, {r.right - 3, r.top + 1}, kDark},
      {{r.left + 1, r.bottom - 3}, {r.left + 1, r.top + 1}, kWhite},
      {{r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}, kWhite},
  };
}

// A pressed edge is one grey line along the top and left, with no highlight. For {0, 0, 69, 69} it
// goes from (68,1) to (1,1) and down to (1,68).
std::vector<LineSegment> Sunken(platform::Rect r) {
  return {
      {{r.right - 1, r.top + 1}, {r.left + 1, r.top + 1}, kDark},
      {{r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 1}, kDark},
  };
}

TEST(PictureButton, RaisedFaceWithItsPictureAtOneOne) {
  RecordingDC dc;
  services::DrawPictureButton(Item(dc, 1002, {0, 0, 69, 69}, DrawAction::DrawEntire, false, true));
  EXPECT_EQ(Rectangles(dc), (std::vector<std::vector<int>>{{0, 0, 69, 69}}));
  EXPECT_EQ(dc.CallsNamed("Rectangle")[0].pen, kBlack);
  EXPECT_EQ(dc.CallsNamed("Rectangle")[0].brush, platform::kLtGrayBrush);
  auto bitmaps = dc.CallsNamed("DrawBitmap");
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0].text, "INVOICE");
  EXPECT_EQ(bitmaps[0].args, (std::vector<int>{1, 1}));
  EXPECT_EQ(dc.Lines(), Raised({0, 0, 69, 69}));  // no focus frame, though focused
}

// The picture shifts from (1,1) to (2,2), while the edge still follows the full rectangle. The
// last check wants the black pen selected again once the grey edge is drawn.
TEST(PictureButton, PressedFaceSinksAndMovesThePicture) {
  RecordingDC dc;
  services::DrawPictureButton(Item(dc, 1004, {0, 0, 69, 69}, DrawAction::Select, true, false));
  EXPECT_EQ(dc.CallsNamed("DrawBitmap").at(0).text, "SETUP");
  EXPECT_EQ(dc.CallsNamed("DrawBitmap").at(0).args, (std::vector<int>{2, 2}));
  EXPECT_EQ(dc.Lines(), Sunken({0, 0, 69, 69}));
  EXPECT_EQ(dc.CurrentPen(), kBlack);
}

// Picture buttons show no focus, so a focus change has to leave the context without a single
// recorded call.
TEST(PictureButton, FocusChangesDrawNothing) {
  RecordingDC dc;
  services::DrawPictureButton(Item(dc, 1001, {0, 0, 69, 69}, DrawAction::Focus, false, true));
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(IconButton, FocusedButtonHasATwoPixelFrameAndAShrunkenEdge) {
  RecordingDC dc;
  services::DrawIconButton(Item(dc, 924, {0, 0, 33, 36}, DrawAction::Focus, false, true));
  // The second frame is the first one moved in by one pixel on each side, and the edge is then
  // drawn inside that smaller rectangle. The icon's last argument is the control's own id.
  EXPECT_EQ(Rectangles(dc), (std::vector<std::vector<int>>{{0, 0, 33, 36}, {1, 1, 32, 35}}));
  EXPECT_EQ(dc.CallsNamed("DrawIcon").at(0).args, (std::vector<int>{3, 3, 924}));
  EXPECT_EQ(dc.Lines(), Raised({1, 1, 32, 35}));
}

TEST(IconButton, UnfocusedButtonHasAOnePixelFrame) {
  RecordingDC dc;
  services::DrawIconButton(Item(dc, 912, {0, 0, 33, 36}, DrawAction::DrawEntire, false, false));
  EXPECT_EQ(Rectangles(dc), (std::vector<std::vector<int>>{{0, 0, 33, 36}}));
  EXPECT_EQ(dc.Lines(), Raised({0, 0, 33, 36}));
}

TEST(IconButton, PressedButtonSinksItsIconByOnePixel) {
  // Going down is a selection change: it draws the inner frame as well.
  RecordingDC dc;
  // Focus is false here, yet the inner frame is expected because the action is Select. The icon
  // stands at (4,4) instead of the (3,3) of a button that is up.
  services::DrawIconButton(Item(dc, 906, {0, 0, 33, 18}, DrawAction::Select, true, false));
  EXPECT_EQ(Rectangles(dc), (std::vector<std::vector<int>>{{0, 0, 33, 18}, {1, 1, 32, 17}}));
  EXPECT_EQ(dc.CallsNamed("DrawIcon").at(0).args, (std::vector<int>{4, 4, 906}));
  EXPECT_EQ(dc.Lines(), Sunken({1, 1, 32, 17}));
}

TEST(GreyTreatment, EachSchemeGreysItsKinds) {
  using platform::CtlKind;
  // The order matters: each row of flags below is matched to this array by index, so a kind added
  // here needs a flag in every row.
  const CtlKind all[] = {CtlKind::MsgBox, CtlKind::Edit,      CtlKind::ListBox, CtlKind::Button,
                         CtlKind::Dialog, CtlKind::ScrollBar, CtlKind::Static};
  struct Case {
    services::GreyScheme scheme;
    std::vector<bool> greys;  // in the order of `all`
  } cases[] = {
      {services::GreyScheme::MainWindow, {true, false, false, false, true, false, true}},
      {services::GreyScheme::AllButEntries, {true, false, false, true, true, true, true}},
      {services::GreyScheme::All, {true, true, true, true, true, true, true}},
      {services::GreyScheme::DialogAndStatics, {false, false, false, false, true, false, true}},
  };
  for (const Case& c : cases)
    for (std::size_t i = 0; i < std::size(all); ++i) {
      // Fresh for each pair of scheme and kind, so that an answer given for one control cannot
      // carry over to the next.
      platform::CtlColors colors;
      platform::Message m;
      m.kind = platform::Msg::CtlColor;
      m.ctlKind = all[i];
      m.colors = &colors;
      EXPECT_EQ(services::AnswerControlColor(c.scheme, m), c.greys[i]) << static_cast<int>(c.scheme) << " " << i;
      // The return value and the given flag must agree: a handler that returned true without
      // filling in the colours, or the reverse, fails here.
      EXPECT_EQ(colors.given, c.greys[i]);
      if (colors.given) {
        EXPECT_EQ(colors.brush, platform::kLtGrayBrush);
        EXPECT_EQ(colors.text, platform::Rgb(0, 0, 0));
        EXPECT_EQ(colors.textBk, platform::Rgb(192, 192, 192));
      }
    }
}

// Answers true to Init alone, which is enough for windows that merely have to exist in these
// tests.
bool NOPROC(platform::Window, const platform::Message& m) { return m.kind == platform::Msg::Init; }

TEST(ListFont, MadeOnceFromTheDialogsFontAsFixedPitchCourierNew) {
  platform::Application::Ensure();
  auto t = platform::ParseDialogTemplate("DIALOG LISTDLG 0 0 100 100\nFONT 8 \"MS Sans Serif\"\nLISTBOX 100 \"\" 0 0 90 90\n");
  ASSERT_TRUE(t);
  platform::Window dlg = platform::CreateDialog(*t, platform::Window(), NOPROC);
  // The list font is shared by the whole process, so this holds only if no earlier test has left
  // one behind. The release below keeps it so for later tests.
  EXPECT_FALSE(services::HaveListFont());
  services::SetListFont(dlg, 100);
  EXPECT_TRUE(services::HaveListFont());
  services::ReleaseListFont();
  EXPECT_FALSE(services::HaveListFont());
  dlg.Destroy();
}

// The settings dialog's version label, configured from the project's version.
TEST(Settings, ShowsTheProgramsVersion) {
  std::optional<platform::DialogTemplate> t = platform::LoadDialogTemplate("NAMEDIALOG");
  ASSERT_TRUE(t);
  const std::string label = std::string("Quorvane  v.") + kQuorvaneVersion;
  // Searches all controls by text, so the label may move or change its id, but its wording must
  // match exactly, with the two spaces after the name.
  EXPECT_TRUE(std::any_of(t->controls.begin(), t->controls.end(),
                          [&](const platform::ControlTemplate& c) { return c.text == label; }));
}

TEST(Splash, PaintsItsPictureAndVersionInTimesNewRoman) {
  RecordingDC dc;
  platform::Message paint;
  paint.kind = platform::Msg::Paint;
  paint.dc = &dc;
  // The procedure is called directly with an empty window and a hand-made message, so painting is
  // checked without opening a splash and may draw only through the message's context.
  EXPECT_TRUE(app::SPLASHPROC(platform::Window(), paint));
  EXPECT_EQ(dc.CallsNamed("DrawBitmap").at(0).text, "QUORICO");
  EXPECT_EQ(dc.CallsNamed("DrawBitmap").at(0).args, (std::vector<int>{5, 5}));
  auto text = dc.CallsNamed("TextOut");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, std::string("Quorvane  Version ") + kQuorvaneVersion);
  EXPECT_EQ(text[0].args, (std::vector<int>{71, 5}));
  EXPECT_EQ(text[0].font.face, "Times New Roman");
  EXPECT_EQ(text[0].font.height, -9);
  EXPECT_EQ(text[0].font.width, 5);
  EXPECT_EQ(text[0].font.family, platform::Family::Roman);
  EXPECT_EQ(dc.CurrentBkMode(), platform::BkMode::Transparent);
  // The splash font must be deselected again after the text is drawn; the transparent background
  // mode, by contrast, is expected to stay set.
  EXPECT_EQ(dc.CurrentFont(), platform::SystemFont());
}

TEST(Splash, IsCentredOnTheScreenAndGoesAfterThreeSeconds) {
  platform::Application::Ensure();
  platform::Window main = platform::CreateDialog(
      *platform::ParseDialogTemplate("DIALOG OWNER 0 0 10 10\n"), platform::Window(), NOPROC);
  app::OpenSplash(main);
  platform::Window splash = app::SplashWindow();
  ASSERT_TRUE(splash.IsAlive());
  platform::Size screen = platform::ScreenSize();
  platform::Rect r = splash.OuterRect();
  // Both sides come to 1.5 pixels a unit: 148 gives 222, and 51 gives 76.5, which is cut to 76.
  EXPECT_EQ(r.Width(), 222);  // 148 x 51 dialog units
  EXPECT_EQ(r.Height(), 76);
  // On a screen of 1024 by 768 the splash starts at 512 - 111 = 401 across and 384 - 38 = 346
  // down.
  EXPECT_EQ(r.left, screen.cx / 2 - 222 / 2);
  EXPECT_EQ(r.top, screen.cy / 2 - 76 / 2);
  // The timer message is delivered by hand, so the test need not wait. The handle taken earlier is
  // then used to see that the window itself is gone, besides what SplashWindow reports.
  platform::Message tick;
  tick.kind = platform::Msg::Timer;
  tick.id = 1;
  app::SPLASHPROC(splash, tick);
  EXPECT_FALSE(app::SplashWindow().IsAlive());
  EXPECT_FALSE(splash.IsAlive());
  main.Destroy();
}

// Check boxes and radio buttons stand on the dialog grey, right to the
// edge of their rectangles.
void ExpectGreyButtons(const std::string& name, platform::Window d) {
  // Looks the template up by the window's own template name, since the name passed in may carry an
  // extra word, as in "DATE purge". A window without a loadable template is passed over.
  const std::optional<platform::DialogTemplate> t = platform::LoadDialogTemplate(d.TemplateName());
  if (!t) return;
  for (const platform::ControlTemplate& c : t->controls) {
    if (c.kind != platform::ControlKind::CheckBox && c.kind != platform::ControlKind::RadioButton) continue;
    const platform::Rect r = d.ItemRect(c.id);
    // Two probes near the right edge, where a short label leaves the background bare. For a
    // control with right 100, top 10 and bottom 22 they are (98,11) and (98,20).
    for (const platform::Point at : {platform::Point{r.right - 2, r.top + 1}, platform::Point{r.right - 2, r.bottom - 2}})
      EXPECT_EQ(platform::seam::PixelAt(d, at.x, at.y), platform::Rgb(192, 192, 192))
          << name << " control " << c.id << " at " << at.x << "," << at.y;
  }
}

// Every text of every dialog shows whole, in the font its control shows it
// in, at whatever scale factor the suite runs.
TEST(EveryDialog, ShowsEveryTextWhole) {
  // Gives the visit a data home of its own, which goes into the environment before the application
  // starts. It must outlive the visit, as the data files lie in it.
  testsupport::TempDir home;
  ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  platform::Application::Ensure();
  platform::seam::Enable();
  std::vector<std::string> seen;
  platform::Window main = app_test::VisitEveryDialog(home.path().string(), [&](const std::string& name, platform::Window d) {
    seen.push_back(name);
    ExpectGreyButtons(name, d);
    // ADD_FAILURE does not stop the test, so one run reports every cut text in every dialog.
    for (const platform::seam::CutText& c : platform::seam::CutTexts(d))
      ADD_FAILURE() << name << " control " << c.id << " \"" << c.text << "\" needs " << c.needed << " px, has " << c.room;
  });
  // A dialog that fails to open never calls back, so only the count reveals it. The 19 are the
  // main window, 14 templates and 4 second looks: the statement preview, who owes what, the
  // standard charge and the purge date.
  EXPECT_EQ(seen.size(), 19u) << ::testing::PrintToString(seen);
  // The opposite case: a dialog that opened without a handler waiting for it.
  EXPECT_TRUE(platform::seam::UnhandledDialogs().empty());
  main.Destroy();
  // Lets events left over from closing the window run while the seam is still enabled.
  platform::seam::ProcessEvents();
  platform::seam::Disable();
}

// The invoice editor's charge list shows every line whole, amounts and
// all, without scrolling, also once it holds more lines than it shows.
class ChargeListLook : public invoices_test::InvoiceDialogs {};

TEST_F(ChargeListLook, ShowsEveryAmountWithoutScrolling) {
  using namespace invoices_test;
  Write("clients.db", Records({Client("Jo Smith", "Acme")}));
  Write("invoices.db", Records({Invoice(0, "12/25/93", "1")}));
  Bytes charges;
  for (int i = 0; i < 30; ++i) {
    // The first charge has the widest amount, the other 29 a small one, and all share a long
    // description. As a float, 99999.99 is stored as 99999.9921875, which still shows as 99999.99
    // with two decimals.
    const Bytes image = store_test::ImageOf(
        Charge(0, static_cast<std::int16_t>(i), "A description that fills its thirty-seven columns", i == 0 ? 99999.99f : 1.5f));
    charges.insert(charges.end(), image.begin(), image.end());
  }
  Write("charges.db", charges);
  platform::seam::ListLineRoom room;
  std::string first;
  // The list can be measured only while the editor is open, so the handler copies the results out
  // before its click on 905 closes it. It is registered ahead of InInvoiceList, whose click on 922
  // opens the editor.
  seam::OnDialog("EDITINVOICE", [&](Window e) {
    room = seam::ListLines(e, 100);
    first = e.ListText(100, 0);
    seam::Click(e, 905);
  });
  InInvoiceList([](Window d) {
    seam::SelectItem(d, 100, 0);
    seam::Click(d, 922);
    seam::Click(d, 905);
  });
  // "$99999.99" is nine characters long, so this compares the end of the line. A line shorter than
  // that makes substr throw, which also fails the test.
  EXPECT_EQ(first.substr(first.size() - 9), "$99999.99");
  // Without this, a list with no measured lines would pass the next check, as 0 <= 0 holds.
  EXPECT_GT(room.widest, 0);
  EXPECT_LE(room.widest, room.room);
  EXPECT_EQ(room.scrollRange, 0);
}

}  // namespace
