/*
 * Carries out device context calls on a borrowed QPainter, which must outlive this object. The
 * selected pen, brush and font are kept here as well as set on the painter, so that each Select
 * call can return the one before and drawing can consult them. Text colours, background mode and
 * the current position live only here and are applied as each call draws. Pictures come from a
 * cache shared by all contexts.
 */
#include "platform/qt/painter_dc.h"

#include <QImage>
#include <map>
#include <string>
#include <utility>

#include "platform/qt/font_map.h"
#include "platform/qt/text_codec.h"
#include "platform/resources.h"

namespace platform {
namespace {

QColor ToQ(Color c) { return QColor(c.r, c.g, c.b); }

// Logical units per inch of each map mode; 0 for device units.
int UnitsPerInch(MapMode mode) {
  switch (mode) {
    case MapMode::Text: return 0;
    case MapMode::LoMetric: return 254;
    case MapMode::HiMetric: return 2540;
    case MapMode::LoEnglish: return 100;
    case MapMode::HiEnglish: return 1000;
    case MapMode::Twips: return 1440;
  }
  return 0;
}

// An image that fails to load is cached as a null one, so it is not looked for again and callers
// must test isNull. The returned reference stays good as the cache grows, because a std::map does
// not move its entries.
const QImage& ImageResource(ResourceKind kind, const std::string& name) {
  static std::map<std::pair<int, std::string>, QImage> cache;
  auto key = std::make_pair(static_cast<int>(kind), name);
  auto it = cache.find(key);
  if (it == cache.end()) {
    QImage img;
    if (std::optional<std::string> bytes = LoadResource(kind, name))
      img.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    it = cache.emplace(key, std::move(img)).first;
  }
  return it->second;
}

}  // namespace

PainterDC::PainterDC(QPainter& painter, int horzRes, int vertRes, int logPixels)
    : p_(painter), horzRes_(horzRes), vertRes_(vertRes), logPixels_(logPixels), fontDesc_(SystemFont()) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  font_ = MakeFont(fontDesc_);
  p_.setFont(font_);
  p_.setBrush(ToQ(brush_.color));
  ApplyPen();
}

// Each call starts from the identity transform, so modes replace one another instead of
// multiplying. At 300 dots per inch LoEnglish scales by 300 / 100 = 3: 100 units make one inch.
void PainterDC::SetMapMode(MapMode mode) {
  int upi = UnitsPerInch(mode);
  p_.resetTransform();
  if (upi > 0) {
    double s = static_cast<double>(logPixels_) / upi;
    p_.scale(s, -s);  // y grows upwards in the metric and English modes
  }
}

void PainterDC::ApplyPen() {
  if (pen_.style == PenStyle::Null) {
    p_.setPen(Qt::NoPen);
    return;
  }
  QPen qp(ToQ(pen_.color));
  qp.setWidth(pen_.width);
  // A pen of width 0 stays one device pixel wide in every map mode; other widths scale with the
  // mode.
  qp.setCosmetic(pen_.width == 0);
  qp.setStyle(pen_.style == PenStyle::Dash ? Qt::DashLine : pen_.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  p_.setPen(qp);
}

// The new pen is stored first, because ApplyPen reads pen_.
Pen PainterDC::SelectPen(const Pen& pen) {
  Pen old = std::exchange(pen_, pen);
  ApplyPen();
  return old;
}

Brush PainterDC::SelectBrush(const Brush& brush) {
  Brush old = std::exchange(brush_, brush);
  if (brush.hollow)
    p_.setBrush(Qt::NoBrush);
  else
    p_.setBrush(ToQ(brush.color));
  return old;
}

FontDesc PainterDC::SelectFont(const FontDesc& font) {
  FontDesc old = std::exchange(fontDesc_, font);
  font_ = MakeFont(font);
  p_.setFont(font_);
  return old;
}

void PainterDC::SetBkMode(BkMode mode) { bkMode_ = mode; }
void PainterDC::SetBkColor(Color color) { bkColor_ = color; }
void PainterDC::SetTextColor(Color color) { textColor_ = color; }

void PainterDC::MoveTo(int x, int y) { pos_ = {x, y}; }

void PainterDC::LineTo(int x, int y) {
  QPoint to(x, y);
  // The end point is not drawn: stop one step short along the major axis.
  QPoint d = to - pos_;
  int steps = std::max(std::abs(d.x()), std::abs(d.y()));
  if (steps > 0 && pen_.style != PenStyle::Null) {
    // From (0, 0) to (10, 5) there are 10 steps, so the line stops at (9, 4), the division
    // dropping the fraction. A following LineTo then draws the shared corner itself.
    QPoint last(pos_.x() + (d.x() * (steps - 1)) / steps, pos_.y() + (d.y() * (steps - 1)) / steps);
    if (steps == 1)
      p_.drawPoint(pos_);
    else
      p_.drawLine(pos_, last);
  }
  // The position moves even when the null pen draws nothing.
  pos_ = to;
}

// The right and bottom edges are left out, and an empty or reversed rectangle draws nothing.
void PainterDC::Rectangle(int l, int t, int r, int b) {
  if (r <= l || b <= t) return;
  if (!brush_.hollow) p_.fillRect(QRect(l, t, r - l, b - t), ToQ(brush_.color));
  if (pen_.style != PenStyle::Null) {
    QBrush saved = p_.brush();
    p_.setBrush(Qt::NoBrush);
    // Qt's outline reaches one unit past the size it is given: for l = 0 and r = 10 a width of 9
    // marks columns 0 to 9, the same as the fill. The brush is off meanwhile so that the inside is
    // not painted again.
    p_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
    p_.setBrush(saved);
  }
}

void PainterDC::TextOut(int x, int y, std::string_view text) {
  QString s = FromAnsi(text);
  QFontMetrics m(font_, p_.device());
  if (bkMode_ == BkMode::Opaque)
    p_.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), ToQ(bkColor_));
  // Qt draws text in the pen's colour, so the selected pen is set aside and put back for later
  // lines.
  QPen saved = p_.pen();
  p_.setPen(ToQ(textColor_));
  // The caller's y is the top of the text, while drawText wants the baseline, one ascent lower.
  p_.drawText(QPoint(x, y + m.ascent()), s);
  p_.setPen(saved);
}

Size PainterDC::TextExtent(std::string_view text) {
  QFontMetrics m(font_, p_.device());
  return {m.horizontalAdvance(FromAnsi(text)), m.height()};
}

TextMetrics PainterDC::GetTextMetrics() { return MetricsOf(font_); }

void PainterDC::DrawBitmap(std::string_view name, int x, int y) {
  const QImage& img = ImageResource(ResourceKind::Bitmap, std::string(name));
  if (!img.isNull()) p_.drawImage(QPoint(x, y), img);
}

void PainterDC::DrawIcon(int x, int y, int icon) {
  // Icons are looked up by their number written in decimal, and stretched to 32 by 32 units
  // whatever their own size.
  const QImage& img = ImageResource(ResourceKind::Icon, std::to_string(icon));
  if (!img.isNull()) p_.drawImage(QRect(x, y, 32, 32), img);
}

int PainterDC::DeviceCaps(DeviceCap cap) { return DeviceCapsOf(cap, horzRes_, vertRes_, logPixels_); }

bool PainterDC::CanMakeFont(const FontDesc& font) { return FaceInstalled(font); }

}  // namespace platform
