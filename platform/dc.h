#pragma once
// The drawing interface the program paints through: a window's surface, a
// printer page, or a recording for tests. Coordinates are logical units of
// the current map mode; lines exclude their end point and rectangles their
// right and bottom edge, so that shapes drawn edge to edge never overlap.
#include <string>
#include <string_view>

#include "platform/gdi.h"
#include "platform/geometry.h"

namespace platform {

enum class MapMode { Text, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips };
enum class BkMode { Transparent, Opaque };
enum class DeviceCap { HorzRes, VertRes, LogPixelsX, LogPixelsY, HorzSize, VertSize };

class DC {
 public:
  virtual ~DC() = default;

  virtual void SetMapMode(MapMode mode) = 0;
  virtual Pen SelectPen(const Pen& pen) = 0;        // returns the pen it replaces
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual FontDesc SelectFont(const FontDesc& font) = 0;
  virtual void SetBkMode(BkMode mode) = 0;
  virtual void SetBkColor(Color color) = 0;
  virtual void SetTextColor(Color color) = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // Text in the Windows-1252 character set, its cell's top-left at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual Size TextExtent(std::string_view text) = 0;
  virtual TextMetrics GetTextMetrics() = 0;
  // A bitmap resource by name, at its own size.
  virtual void DrawBitmap(std::string_view name, int x, int y) = 0;
  // An icon resource by number, 32 x 32.
  virtual void DrawIcon(int x, int y, int icon) = 0;
  virtual int DeviceCaps(DeviceCap cap) = 0;

  // Whether the device can have this font: its face, or the face that
  // stands in for it, is installed.
  virtual bool CanMakeFont(const FontDesc& font);

  // Print jobs and pages, on a printer's device context: StartDoc begins
  // one job with this name and answers a positive number, StartPage a
  // positive number, EndPage and EndDoc a non-negative one. On any other
  // device they fail: StartDoc and StartPage answer 0, EndPage and EndDoc -1.
  virtual int StartDoc(std::string_view docName);
  virtual int StartPage();
  virtual int EndPage();
  virtual int EndDoc();
};

// The answer of a device of this drawable size and resolution.
int DeviceCapsOf(DeviceCap cap, int horzRes, int vertRes, int logPixels);

}  // namespace platform
