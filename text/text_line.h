#pragma once
// Cutting a long text into lines for the printed invoice and the text
// export: charge descriptions 55 characters wide, notes 70.
#include <string>

namespace text {

// Cuts the next line of at most `width` characters off the front of `text`
// into `line`, and returns whether text remains for further lines.
//
// A text of at most `width` characters is the last line, taken whole (line
// breaks in it are left for the caller). A longer one has its CRs and LFs
// turned into blanks, then breaks at the last blank among its first `width`
// characters when that blank is one of the last ten of them (the blank is
// dropped); otherwise the line is the first `width` - 3 characters and a
// hyphen, and the rest starts right after them, so nothing is lost.
bool TakeTextLine(std::string& text, std::string& line, int width);

}  // namespace text
