#pragma once
// The printed pages' measures and faces, shared by the invoice and the
// statement of account: every quantity derives from the surface's size,
// and a few fixed offsets differ between a printer page and a preview.
#include <array>

#include "platform/gdi.h"

namespace print {

// The layout quantities of one surface, each with the letter the invoice's
// layout rules call it by.
struct PageLayout {
  int width, height;      // of the surface
  int lineUnit;           // u: the page is 55 of them high
  int columnWidth;        // k: character width of the fixed-pitch font, 80 columns across
  int margin;             // m: left margin, and the right end of the rules (width - 2 margin)
  int fontHeight;         // f: character height of all six fonts
  int proportionalWidth;  // t: character width asked of the proportional fonts
  int top;                // y0: the first line of the first page
  int ruleGap;            // s: gap below a rule and below the note line
  int chargePitch;        // p: pitch of the charge lines
};

PageLayout PageLayoutOf(int width, int height, bool printing, bool letterhead);

enum PageFont { kBody, kBodyBold, kHeading, kPlain, kItalic, kBold, kPageFontCount };
using PageFonts = std::array<platform::FontDesc, kPageFontCount>;

// The six faces of a page, all of character height `height`: Courier New
// `columnWidth` wide for the fixed columns (body, body bold), Times New
// Roman `proportionalWidth` wide for the rest (heading underlined, plain,
// italic, bold).
PageFonts PageFontsOf(int height, int columnWidth, int proportionalWidth);
inline PageFonts PageFontsOf(const PageLayout& l) { return PageFontsOf(l.fontHeight, l.columnWidth, l.proportionalWidth); }

}  // namespace print
