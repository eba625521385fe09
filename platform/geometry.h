#pragma once
// Plain value types shared by the windowing layer and the program: points,
// rectangles (right and bottom exclusive: a rectangle from 0 to 10 is ten
// pixels wide) and RGB colours.
#include <cstdint>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Rect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }

// The system colours the program asks for, with the values of the classic
// grey desktop scheme.
enum class SysColor { Scrollbar, Window, WindowText, ButtonFace, ButtonShadow, ButtonText, GrayText };
Color SystemColor(SysColor c);

}  // namespace platform
