/*
 * Stands in for a drawing device: drawing and selecting calls are appended to calls_, each with a
 * copy of the pen, brush and font in force at that moment. LineTo also adds a segment to lines_,
 * so figures can be checked by their geometry. Questions such as TextExtent and DeviceCaps answer
 * from preset numbers and leave no entry. Job and page calls are kept only after ActAsPrinter;
 * until then they go to the base class.
 */
#include "platform/recording_dc.h"

#include <utility>

namespace platform {

RecordingDC::RecordingDC(int charWidth, int lineHeight)
    : charWidth_(charWidth), lineHeight_(lineHeight), font_(SystemFont()) {}

void RecordingDC::SetDeviceCaps(int horzRes, int vertRes, int logPixels) {
  horzRes_ = horzRes;
  vertRes_ = vertRes;
  logPixels_ = logPixels;
}

// Copies pen_, brush_ and font_ as they stand now, so a caller that changes one must do so first.
void RecordingDC::Record(std::string op, std::vector<int> args, std::string text) {
  calls_.push_back({std::move(op), std::move(args), std::move(text), pen_, brush_, font_});
}

void RecordingDC::SetMapMode(MapMode mode) { Record("SetMapMode", {static_cast<int>(mode)}); }

Pen RecordingDC::SelectPen(const Pen& pen) {
  // Exchanged before recording, so the SelectPen entry already carries the new pen.
  Pen old = std::exchange(pen_, pen);
  Record("SelectPen", {static_cast<int>(pen.style), pen.width, pen.color.r, pen.color.g, pen.color.b});
  return old;
}

Brush RecordingDC::SelectBrush(const Brush& brush) {
  Brush old = std::exchange(brush_, brush);
  Record("SelectBrush", {brush.hollow ? 1 : 0, brush.color.r, brush.color.g, brush.color.b});
  return old;
}

FontDesc RecordingDC::SelectFont(const FontDesc& font) {
  FontDesc old = std::exchange(font_, font);
  Record("SelectFont", {font.height, font.width, font.weight}, font.face);
  return old;
}

void RecordingDC::SetBkMode(BkMode mode) {
  bkMode_ = mode;
  Record("SetBkMode", {static_cast<int>(mode)});
}

// The two colours live only in the log; later entries do not repeat them.
void RecordingDC::SetBkColor(Color c) { Record("SetBkColor", {c.r, c.g, c.b}); }
void RecordingDC::SetTextColor(Color c) { Record("SetTextColor", {c.r, c.g, c.b}); }

void RecordingDC::MoveTo(int x, int y) {
  pos_ = {x, y};
  Record("MoveTo", {x, y});
}

void RecordingDC::LineTo(int x, int y) {
  // The segment needs the old pos_: MoveTo(0, 0), LineTo(10, 0), LineTo(10, 5) gives (0,0)-(10,0)
  // and (10,0)-(10,5).
  lines_.push_back({pos_, {x, y}, pen_});
  pos_ = {x, y};
  Record("LineTo", {x, y});
}

void RecordingDC::Rectangle(int l, int t, int r, int b) { Record("Rectangle", {l, t, r, b}); }

void RecordingDC::TextOut(int x, int y, std::string_view text) {
  Record("TextOut", {x, y}, std::string(text));
}

Size RecordingDC::TextExtent(std::string_view text) {
  return {static_cast<int>(text.size()) * charWidth_, lineHeight_};
}

TextMetrics RecordingDC::GetTextMetrics() {
  TextMetrics tm;
  tm.height = lineHeight_;
  // Rounds down and leaves the rest to the descent, so both add up to the height: 16 gives 12 and
  // 4.
  tm.ascent = lineHeight_ * 4 / 5;
  tm.descent = lineHeight_ - tm.ascent;
  tm.aveCharWidth = charWidth_;
  tm.maxCharWidth = charWidth_;
  return tm;
}

void RecordingDC::DrawBitmap(std::string_view name, int x, int y) {
  Record("DrawBitmap", {x, y}, std::string(name));
}

void RecordingDC::DrawIcon(int x, int y, int icon) { Record("DrawIcon", {x, y, icon}); }

int RecordingDC::DeviceCaps(DeviceCap cap) { return DeviceCapsOf(cap, horzRes_, vertRes_, logPixels_); }

bool RecordingDC::CanMakeFont(const FontDesc& font) {
  for (const std::string& face : missingFaces_)
    if (face == font.face) return false;
  return true;
}

void RecordingDC::ActAsPrinter() { printer_ = true; }

void RecordingDC::FailStartPage(int from, int result) {
  failStartPageFrom_ = from;
  failStartPageResult_ = result;
}

void RecordingDC::FailEndPage(int from, int result) {
  failEndPageFrom_ = from;
  failEndPageResult_ = result;
}

void RecordingDC::MissFace(std::string face) { missingFaces_.push_back(std::move(face)); }

int RecordingDC::StartDoc(std::string_view docName) {
  if (!printer_) return DC::StartDoc(docName);
  Record("StartDoc", {}, std::string(docName));
  return 1;
}

int RecordingDC::StartPage() {
  if (!printer_) return DC::StartPage();
  Record("StartPage", {});
  ++startPages_;
  // The call is logged and counted before this test: with from = 2 the first page succeeds, the
  // second and later ones fail. A from of 0 means no failure.
  return failStartPageFrom_ > 0 && startPages_ >= failStartPageFrom_ ? failStartPageResult_ : 1;
}

int RecordingDC::EndPage() {
  if (!printer_) return DC::EndPage();
  Record("EndPage", {});
  ++endPages_;
  return failEndPageFrom_ > 0 && endPages_ >= failEndPageFrom_ ? failEndPageResult_ : 1;
}

int RecordingDC::EndDoc() {
  if (!printer_) return DC::EndDoc();
  Record("EndDoc", {});
  return 1;
}

std::vector<DrawCall> RecordingDC::CallsNamed(std::string_view op) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

// Empties the log alone: selected objects, position and page counts stay, so a failure set by page
// number counts on across a Clear.
void RecordingDC::Clear() {
  calls_.clear();
  lines_.clear();
}

}  // namespace platform
