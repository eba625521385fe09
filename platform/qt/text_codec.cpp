/*
 * Converts between Windows-1252 bytes and UTF-16, one byte to one code unit, so lengths match both
 * ways.
 */
#include "platform/qt/text_codec.h"

#include "text/windows_1252.h"

namespace platform {

QString FromAnsi(std::string_view bytes) {
  // One pass, each byte straight into its place.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  // The string starts uninitialized, so the loop must fill every place; it has exactly one for
  // each byte.
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (char ch : bytes) *to++ = text::Windows1252Character(static_cast<unsigned char>(ch));
  return out;
}

std::string ToAnsi(const QString& from) {
  std::string out;
  out.reserve(static_cast<std::size_t>(from.size()));
  for (QChar c : from) {
    int b = text::Windows1252Byte(c.unicode());
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

bool IsAnsiRepresentable(QChar c) { return text::Windows1252Byte(c.unicode()) >= 0; }

}  // namespace platform
