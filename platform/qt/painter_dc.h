#pragma once
// Internal: the device context over a QPainter, for a window's surface and
// for a printer page alike.
#include <QPainter>

#include "platform/dc.h"

namespace platform {

class PainterDC : public DC {
 public:
  // `logPixels` is the device's resolution, for the metric and English map
  // modes; `horzRes` and `vertRes` its drawable size in device units.
  PainterDC(QPainter& painter, int horzRes, int vertRes, int logPixels);

  void SetMapMode(MapMode mode) override;
  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  FontDesc SelectFont(const FontDesc& font) override;
  void SetBkMode(BkMode mode) override;
  void SetBkColor(Color color) override;
  void SetTextColor(Color color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
  Size TextExtent(std::string_view text) override;
  TextMetrics GetTextMetrics() override;
  void DrawBitmap(std::string_view name, int x, int y) override;
  void DrawIcon(int x, int y, int icon) override;
  int DeviceCaps(DeviceCap cap) override;
  bool CanMakeFont(const FontDesc& font) override;

 private:
  void ApplyPen();
  QPainter& p_;
  int horzRes_, vertRes_, logPixels_;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  FontDesc fontDesc_;
  QFont font_;
  BkMode bkMode_ = BkMode::Opaque;
  Color bkColor_{255, 255, 255};
  Color textColor_{0, 0, 0};
  QPoint pos_;
};

}  // namespace platform
