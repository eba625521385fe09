/*
 * Turns a surface's size into whole device units for spacing and into the six font descriptions
 * sized to match.
 */
#include "print/page_layout.h"

namespace print {

PageLayout PageLayoutOf(int width, int height, bool printing, bool letterhead) {
  PageLayout l{};
  l.width = width;
  l.height = height;
  l.lineUnit = height / 55;
  l.columnWidth = width / 80;
  l.margin = printing ? 60 : 20;
  l.fontHeight = printing ? l.lineUnit - 5 : l.lineUnit;
  l.proportionalWidth = printing ? l.columnWidth - 6 : l.columnWidth + 1;
  l.top = printing ? (letterhead ? 475 : 150) : (letterhead ? 80 : 20);
  // Integer division drops remainders: a printed height of 3300 gives lineUnit 60, fontHeight 55,
  // ruleGap 80 and chargePitch 55 + 18 = 73.
  l.ruleGap = l.lineUnit + l.lineUnit / 3;
  l.chargePitch = l.fontHeight + l.fontHeight / 3;
  return l;
}

PageFonts PageFontsOf(int height, int columnWidth, int proportionalWidth) {
  auto courier = [&](int weight) {
    // A negative height asks GDI for character height, without internal leading.
    return platform::FontDesc{"Courier New", -height, columnWidth, weight, false, false, false,
                              platform::Pitch::Fixed, platform::Family::Modern};
  };
  auto times = [&](int weight, bool italic, bool underline) {
    return platform::FontDesc{"Times New Roman", -height, proportionalWidth, weight, italic, underline, false,
                              platform::Pitch::Variable, platform::Family::Roman};
  };
  // The order must follow the PageFont enum, whose values index this array.
  return {courier(400), courier(700), times(400, false, true), times(400, false, false), times(400, true, false),
          times(700, false, false)};
}

}  // namespace print
