#pragma once
// A device context that draws nothing and keeps every call, for tests of
// what a procedure draws.
#include <string>
#include <vector>

#include "platform/dc.h"

namespace platform {

struct DrawCall {
  std::string op;         // "Rectangle", "LineTo", "TextOut", "DrawIcon", ...
  std::vector<int> args;  // the call's numbers in order
  std::string text;       // TextOut text, bitmap name
  Pen pen;                // the pen selected when the call was made
  Brush brush;
  FontDesc font;
};

struct LineSegment {
  Point from;
  Point to;  // excluded, as drawn
  Pen pen;
  friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

class RecordingDC : public DC {
 public:
  // Text extents are measured as if every character were `charWidth` wide
  // and the font `lineHeight` high; device caps answer from `caps`.
  explicit RecordingDC(int charWidth = 8, int lineHeight = 16);

  void SetDeviceCaps(int horzRes, int vertRes, int logPixels);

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
  int StartDoc(std::string_view docName) override;
  int StartPage() override;
  int EndPage() override;
  int EndDoc() override;

  // Acts as a printer: the four job and page calls succeed (1) and are
  // kept, StartDoc with the document name as its text. FailStartPage makes
  // the `from`-th StartPage (counting from 1) and every later one answer
  // `result`; FailEndPage likewise.
  void ActAsPrinter();
  void FailStartPage(int from, int result);
  void FailEndPage(int from, int result);
  // Fonts of this face cannot be had.
  void MissFace(std::string face);

  const std::vector<DrawCall>& Calls() const { return calls_; }
  std::vector<DrawCall> CallsNamed(std::string_view op) const;
  std::vector<LineSegment> Lines() const { return lines_; }
  const Pen& CurrentPen() const { return pen_; }
  const FontDesc& CurrentFont() const { return font_; }
  BkMode CurrentBkMode() const { return bkMode_; }
  void Clear();

 private:
  void Record(std::string op, std::vector<int> args, std::string text = {});

  int charWidth_;
  int lineHeight_;
  int horzRes_ = 2400;
  int vertRes_ = 3150;
  int logPixels_ = 300;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  FontDesc font_;
  BkMode bkMode_ = BkMode::Opaque;
  bool printer_ = false;
  int startPages_ = 0, endPages_ = 0;
  int failStartPageFrom_ = 0, failStartPageResult_ = 0;
  int failEndPageFrom_ = 0, failEndPageResult_ = 0;
  std::vector<std::string> missingFaces_;
  Point pos_;
  std::vector<DrawCall> calls_;
  std::vector<LineSegment> lines_;
};

}  // namespace platform
