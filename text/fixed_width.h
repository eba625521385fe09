#pragma once
// Texts in fixed columns, for the program's lists and printouts.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The first line of `source` (up to its first NUL, CR or LF), cut to
// `width` characters and filled with blanks to exactly `width`.
std::string CopyFixedWidth(std::string_view source, int width);

// How much of `source` CopyFixedWidth keeps before the blanks.
inline std::string_view FirstLineCut(std::string_view source, std::size_t width) {
  std::size_t n = 0;
  while (n < width && n < source.size() && source[n] != '\0' && source[n] != '\r' && source[n] != '\n') ++n;
  return source.substr(0, n);
}

// One line of columns built in place, as the program's formats would give
// it: for the lists and listings that show every invoice of a file, where
// a general formatter for each line is what takes the time. A line holds
// up to kCapacity characters; what would go past that is left out.
class ColumnLine {
 public:
  static constexpr std::size_t kCapacity = 240;

  // "%s": the text as it is.
  ColumnLine& Text(std::string_view text) {
    for (char c : text) Put(c);
    return *this;
  }
  // "%8s" and "%08s": the text filled on the left to `width` with `fill`;
  // a longer text is not cut.
  ColumnLine& Right(std::string_view text, std::size_t width, char fill = ' ') {
    for (std::size_t n = text.size(); n < width; ++n) Put(fill);
    return Text(text);
  }
  // "%-8s": the text filled on the right with blanks to `width`.
  ColumnLine& Left(std::string_view text, std::size_t width) {
    Text(text);
    for (std::size_t n = text.size(); n < width; ++n) Put(' ');
    return *this;
  }
  // What CopyFixedWidth(text, width) gives.
  ColumnLine& Fixed(std::string_view text, std::size_t width) { return Left(FirstLineCut(text, width), width); }

  std::string_view View() const { return std::string_view(chars_.data(), size_); }
  std::string String() const { return std::string(View()); }

 private:
  void Put(char c) {
    if (size_ < kCapacity) chars_[size_++] = c;
  }
  std::array<char, kCapacity> chars_;
  std::size_t size_ = 0;
};

}  // namespace text
