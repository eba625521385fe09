/*
 * Turns a font description into a QFont and reads a font's measurements back in the same terms.
 * MakeFont picks a face by exact name or, when none is named, by pitch and family, then sets size,
 * style and finally stretch. The stretch and the reported average width both rest on one weighted
 * letter average, so a width asked for and a width measured agree up to rounding.
 */
#include "platform/qt/font_map.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <array>
#include <cmath>
#include <utility>


namespace platform {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 5> kFaces{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"System", "Liberation Sans"},
}};

// Letter frequencies per thousand: a face's average character width is the
// weighted average of its lower-case letters and the space with these weights.
constexpr std::array<int, 26> kLetterWeights{64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                             56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2};
// The letter weights add up to 834; with this they make 1000, the divisor in WeightedAverageWidth,
// so changing one means rebalancing the rest.
constexpr int kSpaceWeight = 166;

double WeightedAverageWidth(const QFont& f) {
  QFontMetricsF m(f);
  double sum = kSpaceWeight * m.horizontalAdvance(QChar(' '));
  for (std::size_t i = 0; i < kLetterWeights.size(); ++i)
    sum += kLetterWeights[i] * m.horizontalAdvance(QChar(static_cast<char16_t>(u'a' + i)));
  return sum / 1000.0;
}

// Fixed pitch wins over the family: a fixed Roman font gets the Mono face.
QString FallbackFamily(Family family, Pitch pitch) {
  if (pitch == Pitch::Fixed || family == Family::Modern) return "Liberation Mono";
  if (family == Family::Roman) return "Liberation Serif";
  return "Liberation Sans";
}

}  // namespace

// The match is case-sensitive; a name not in the table passes through unchanged.
QString SubstituteFace(const std::string& face) {
  for (const auto& [asked, installed] : kFaces)
    if (face == asked) return installed;
  return QString::fromLatin1(face.c_str());
}

QFont MakeFont(const FontDesc& d) {
  QFont f(d.face.empty() ? FallbackFamily(d.family, d.pitch) : SubstituteFace(d.face));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferMatch);
  if (d.pitch == Pitch::Fixed) f.setFixedPitch(true);
  int height = d.height == 0 ? -12 : d.height;
  if (height < 0) {
    f.setPixelSize(-height);
  } else {
    // A positive height is the whole cell: ascent plus descent.
    f.setPixelSize(100);
    QFontMetricsF m(f);
    double cell = m.ascent() + m.descent();
    // If the trial cell at 100 pixels measures 115, a height of 16 gives 13.9, so 14 pixels.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * 100.0 / cell))));
  }
  f.setWeight(static_cast<QFont::Weight>(std::clamp(d.weight == 0 ? 400 : d.weight, 1, 1000)));
  f.setItalic(d.italic);
  f.setUnderline(d.underline);
  f.setStrikeOut(d.strikeOut);
  if (d.width > 0) {
    // Measured last, since size, weight and slant can alter the widths: natural 8 and wanted 6
    // give a stretch of 75.
    double natural = WeightedAverageWidth(f);
    if (natural > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * d.width / natural)), 1, 4000));
  }
  return f;
}

bool FaceInstalled(const FontDesc& d) {
  return d.face.empty() || QFontDatabase::hasFamily(SubstituteFace(d.face));
}

TextMetrics MetricsOf(const QFont& font) {
  QFontMetrics m(font);
  TextMetrics tm;
  tm.ascent = m.ascent();
  tm.descent = m.descent();
  tm.height = tm.ascent + tm.descent;
  // Needs a font sized in pixels, as MakeFont's are; pixelSize() is -1 for one sized in points.
  tm.internalLeading = std::max(0, tm.height - font.pixelSize());
  tm.externalLeading = std::max(0, m.leading());
  tm.aveCharWidth = static_cast<int>(std::lround(WeightedAverageWidth(font)));
  tm.maxCharWidth = m.maxWidth();
  return tm;
}

FontDesc SystemFont() {
  FontDesc d;
  d.face = "System";
  d.height = 16;
  d.weight = 700;
  d.pitch = Pitch::Variable;
  d.family = Family::Swiss;
  return d;
}

FontDesc DialogFont() {
  FontDesc d;
  d.face = "MS Sans Serif";
  d.height = -11;  // 8 points at 96 dots per inch
  d.weight = 400;
  d.pitch = Pitch::Variable;
  d.family = Family::Swiss;
  return d;
}

}  // namespace platform
