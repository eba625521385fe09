// Frames and bars keep their own colours, whatever a dialog answers for its
// static controls, and an outline leaves what lies inside it to show.
#include <gtest/gtest.h>

#include "dialog_runner.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"

namespace {

namespace seam = platform::seam;
using platform::Color;
using platform::Window;

constexpr char kFrames[] = R"(
DIALOG FRAMES 0 0 120 80
CAPTION "Frames"
EDIT 100 "" 10 10 60 20 border multiline
FRAME -1 "" 0 40 120 1 grayrect
FRAME -1 "" 5 5 70 30 grayframe
FRAME -1 "" 80 5 30 30 blackframe
)";

TEST(Frames, BarsAreShadowGreyAndOutlinesOnlyDrawTheirBorder) {
  Color bar{}, greyEdge{}, blackEdge{}, insideOutline{};
  platform_test::RunDialog(kFrames, [&](Window w) {
    const platform::Rect line = platform::DialogUnitsToPixels(0, 40, 120, 1);
    const platform::Rect grey = platform::DialogUnitsToPixels(5, 5, 70, 30);
    const platform::Rect black = platform::DialogUnitsToPixels(80, 5, 30, 30);
    const platform::Rect edit = platform::DialogUnitsToPixels(10, 10, 60, 20);
    bar = seam::PixelAt(w, 20, line.top);
    greyEdge = seam::PixelAt(w, grey.left + 20, grey.top);
    blackEdge = seam::PixelAt(w, black.left + 5, black.top);
    insideOutline = seam::PixelAt(w, edit.left + 10, edit.top + 10);
  });
  EXPECT_EQ(bar, platform::SystemColor(platform::SysColor::ButtonShadow));
  EXPECT_EQ(greyEdge, platform::SystemColor(platform::SysColor::ButtonShadow));
  EXPECT_EQ(blackEdge, (Color{0, 0, 0}));
  EXPECT_EQ(insideOutline, platform::SystemColor(platform::SysColor::Window));  // the edit, not the frame
}

}  // namespace
