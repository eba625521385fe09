#pragma once
// Pens, brushes and font descriptions as plain values. A device context
// selects them by value; there is nothing to create or delete.
#include <string>

#include "platform/geometry.h"

namespace platform {

enum class PenStyle { Solid, Dash, Dot, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;  // 0: one device pixel whatever the mapping
  Color color{};
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The stock objects.
inline constexpr Pen kBlackPen{PenStyle::Solid, 0, Color{0, 0, 0}};
inline constexpr Pen kWhitePen{PenStyle::Solid, 0, Color{255, 255, 255}};
inline constexpr Pen kNullPen{PenStyle::Null, 0, Color{0, 0, 0}};

struct Brush {
  bool hollow = false;
  Color color{};
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline constexpr Brush kWhiteBrush{false, Color{255, 255, 255}};
inline constexpr Brush kLtGrayBrush{false, Color{192, 192, 192}};
inline constexpr Brush kGrayBrush{false, Color{128, 128, 128}};
inline constexpr Brush kDkGrayBrush{false, Color{64, 64, 64}};
inline constexpr Brush kBlackBrush{false, Color{0, 0, 0}};
inline constexpr Brush kNullBrush{true, Color{0, 0, 0}};

enum class Pitch { Default, Fixed, Variable };
enum class Family { DontCare, Roman, Swiss, Modern, Script, Decorative };

// A font as the program describes it. A negative height is a character
// height (the em size), a positive one a cell height; 0 means the default.
// A non-zero width asks for that average character width.
struct FontDesc {
  std::string face;
  int height = 0;
  int width = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Pitch pitch = Pitch::Default;
  Family family = Family::DontCare;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// The system font a device context starts with and returns to.
FontDesc SystemFont();
// The font of every dialog template: 8-point "MS Sans Serif".
FontDesc DialogFont();

struct TextMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

}  // namespace platform
