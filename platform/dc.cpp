/*
 * Supplies the answers of a device that has no print jobs, and works out capabilities from a pixel
 * size and a resolution.
 */
#include "platform/dc.h"

namespace platform {

int DeviceCapsOf(DeviceCap cap, int horzRes, int vertRes, int logPixels) {
  switch (cap) {
    case DeviceCap::HorzRes: return horzRes;
    case DeviceCap::VertRes: return vertRes;
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY: return logPixels;
    // 800 pixels at 96 per inch give 203200 / 960 = 211, rounded down; logPixels must not be zero.
    case DeviceCap::HorzSize: return horzRes * 254 / (logPixels * 10);  // millimetres
    case DeviceCap::VertSize: return vertRes * 254 / (logPixels * 10);
  }
  return 0;
}

bool DC::CanMakeFont(const FontDesc&) { return true; }
int DC::StartDoc(std::string_view) { return 0; }
int DC::StartPage() { return 0; }
int DC::EndPage() { return -1; }
int DC::EndDoc() { return -1; }

}  // namespace platform
