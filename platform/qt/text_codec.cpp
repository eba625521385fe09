#include "platform/qt/text_codec.h"

#include <array>

namespace platform {
namespace {

// Bytes 0x80 to 0x9F; the five unassigned ones map to the C1 control of the
// same value, so that every byte survives a round trip through a widget.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int ByteOf(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

}  // namespace

QString FromAnsi(std::string_view bytes) {
  // One pass, each byte straight into its place.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    *to++ = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    int b = ByteOf(c.unicode());
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

bool IsAnsiRepresentable(QChar c) { return ByteOf(c.unicode()) >= 0; }

}  // namespace platform
