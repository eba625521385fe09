/*
 * Converts between Windows-1252 bytes and Qt strings, one byte to one UTF-16 unit, so offsets in
 * both agree. Bytes 0x80 to 0x9F go through a table; the others equal their code points.
 */
#include "platform/qt/text_codec.h"

#include "platform/windows_1252.h"

namespace platform {

QString FromAnsi(std::string_view bytes) {
  // One pass, each byte straight into its place.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    *to++ = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // This goes by UTF-16 units, so a surrogate pair becomes two '?'.
  for (QChar c : text) {
    int b = Windows1252Byte(c.unicode());
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

bool IsAnsiRepresentable(QChar c) { return Windows1252Byte(c.unicode()) >= 0; }

}  // namespace platform
