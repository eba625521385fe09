#include "platform/qt/text_room.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <cmath>
#include <optional>

#include "platform/qt/accessibility.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/list_box.h"
#include "platform/qt/static_text.h"
#include "platform/qt/text_view.h"

namespace platform {
namespace {

constexpr char kGivenFont[] = "quorvaneGivenFont";
// Narrower than this a face is no longer read at a glance.
constexpr int kNarrowestStretch = 60;
// A list's lines are condensed a little at most: a box of long lines
// scrolls them instead.
constexpr int kNarrowestListStretch = 85;

// The text's width as the control draws it: on a screen of more device
// pixels than logical ones the face is hinted at the device's size, and
// its advances can add up to more than at one pixel per pixel.
int Advance(const QFont& font, const QWidget* w, const QString& text) {
  const int logical = QFontMetrics(font, w).horizontalAdvance(text);
  const qreal ratio = w->devicePixelRatioF();
  if (ratio <= 1.0 || font.pixelSize() <= 0) return logical;
  QFont device = font;
  device.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
  const int drawn = static_cast<int>(std::ceil(QFontMetrics(device, w).horizontalAdvance(text) / ratio));
  return std::max(logical, drawn);
}

// Check boxes, radio buttons and push buttons: the text against the
// contents rectangle the style draws it in.
std::optional<TextRoom> MeasureButton(const QAbstractButton* b, const QFont& font) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.fontMetrics = QFontMetrics(font, b);
  opt.text = b->text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
  else if (!qobject_cast<const QPushButton*>(b)) return std::nullopt;  // drawn by the program
  const QRect r = b->style()->subElementRect(contents, &opt, b);
  // A push button's text keeps clear of its frame, as the style draws it.
  const int margin = contents == QStyle::SE_PushButtonContents
                         ? 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 3
                         : 0;
  return TextRoom{Advance(font, b, WithoutMnemonics(b->text())), r.width() - margin};
}

std::optional<TextRoom> MeasureGroupBox(const QGroupBox* g, const QFont& font) {
  if (g->title().isEmpty()) return std::nullopt;
  // The title starts one indent in and may run to the box's other edge.
  const int indent = QFontMetrics(font, g).horizontalAdvance(QChar(' '));
  return TextRoom{Advance(font, g, WithoutMnemonics(g->title())) + 2 * indent, g->width()};
}

std::optional<TextRoom> MeasureCombo(const DropDownList* box, const QFont& font) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = false;
  opt.frame = true;
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
  // In a fixed-pitch font the item of the most characters is the widest.
  int widest = 0;
  if (QFontInfo(font).fixedPitch()) {
    if (const int longest = box->Rows().LongestRow(); longest >= 0)
      widest = Advance(font, box, box->Rows().ShownText(longest));
  } else {
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, Advance(font, box, box->Rows().ShownText(i)));
  }
  // The label is drawn one pixel in from each side of the field.
  return TextRoom{widest, field.width() - 2};
}

// A listing shows its lines whole (the report's 80 columns) in a
// condensed face rather than behind a scroll bar.
std::optional<TextRoom> MeasureTextView(const TextView* v, const QFont& font) {
  int widest = 0;
  if (QFontInfo(font).fixedPitch()) {
    widest = Advance(font, v, v->Line(v->LongestLine()));
  } else {
    for (int line = 0; line < v->LineCount(); ++line) widest = std::max(widest, Advance(font, v, v->Line(line)));
  }
  return TextRoom{widest, v->LineRoom()};
}

void SetShownFont(QWidget* w, const QFont& f) {
  if (w->font() != f || !w->testAttribute(Qt::WA_SetFont)) w->setFont(f);
}

}  // namespace

std::optional<TextRoom> MeasureText(const QWidget* w, const QFont& font) {
  if (auto* t = dynamic_cast<const StaticText*>(w)) return t->Measure(font);
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return MeasureButton(b, font);
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return MeasureGroupBox(g, font);
  if (auto* c = dynamic_cast<const DropDownList*>(w)) return MeasureCombo(c, font);
  if (auto* l = dynamic_cast<const ListBox*>(w)) return TextRoom{l->WidestLine(font), l->LineRoom()};
  if (auto* v = dynamic_cast<const TextView*>(w)) return MeasureTextView(v, font);
  return std::nullopt;
}

void GiveFont(QWidget* w, const QFont& font) {
  w->setProperty(kGivenFont, font);
  FitTextToRoom(w);
}

void FitTextToRoom(QWidget* w) {
  const QVariant given = w->property(kGivenFont);
  const QFont base = given.isValid() ? given.value<QFont>() : w->font();
  if (!given.isValid()) w->setProperty(kGivenFont, base);
  std::optional<TextRoom> room = MeasureText(w, base);
  if (!room || room->Fits()) {
    SetShownFont(w, base);
    return;
  }
  // The widest stretch at which the text fits, found by halving.
  const int full = base.stretch() > 0 ? base.stretch() : 100;
  auto fitsAt = [&](int stretch) {
    QFont f = base;
    f.setStretch(stretch);
    return MeasureText(w, f)->Fits();
  };
  const int narrowest = dynamic_cast<ListBox*>(w) ? kNarrowestListStretch : kNarrowestStretch;
  int low = full * narrowest / 100, high = full;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (fitsAt(mid)) low = mid;
    else high = mid - 1;
  }
  QFont condensed = base;
  condensed.setStretch(low);
  SetShownFont(w, condensed);
}

}  // namespace platform
