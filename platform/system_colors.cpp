/*
 * Maps each named system colour to a fixed RGB value, whatever the desktop's theme; a value
 * outside the cases gets a default-constructed Color.
 */
#include "platform/geometry.h"

namespace platform {

Color SystemColor(SysColor c) {
  switch (c) {
    case SysColor::Scrollbar: return Rgb(192, 192, 192);
    case SysColor::Window: return Rgb(255, 255, 255);
    case SysColor::WindowText: return Rgb(0, 0, 0);
    case SysColor::ButtonFace: return Rgb(192, 192, 192);
    case SysColor::ButtonShadow: return Rgb(128, 128, 128);
    case SysColor::ButtonText: return Rgb(0, 0, 0);
    case SysColor::GrayText: return Rgb(128, 128, 128);
  }
  return {};
}

}  // namespace platform
