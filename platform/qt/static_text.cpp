/*
 * Splits a label's text at '\n', takes out the '&' marks and, when wrapping is on, breaks each
 * paragraph at spaces. The text is stored with its marks, and its lines are worked out afresh for
 * each measuring and painting. Measure and paintEvent share the helpers and the text area but loop
 * separately, so a change to one loop belongs in the other too, or the measured lines are not
 * those drawn.
 */
#include "platform/qt/static_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

// A bordered text's frame, and the room between it and the text.
constexpr int kBorderWidth = 2;
constexpr int kBorderPadding = 4;

struct Run {
  QString text;
  int underline = -1;  // index in text of the mnemonic letter, or -1
};

// Removes the '&' marks: "&&" is one '&', "&x" underlines x.
Run Unprefixed(const QString& line, bool noPrefix) {
  Run r;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (!noPrefix && line[i] == '&' && i + 1 < line.size()) {
      ++i;
      // The index is taken before the letter is appended, so "Save &As" gives "Save As" with 5.
      // The first mark wins, and a lone '&' at the end stays as text.
      if (line[i] != '&' && r.underline < 0) r.underline = static_cast<int>(r.text.size());
    }
    r.text += line[i];
  }
  return r;
}

// Breaks one paragraph at spaces so that each line fits `width`.
std::vector<Run> Wrapped(const Run& para, const QFontMetrics& m, int width) {
  std::vector<Run> out;
  qsizetype start = 0;
  const QString& t = para.text;
  while (start < t.size()) {
    qsizetype end = t.size();
    if (m.horizontalAdvance(t.mid(start)) > width) {
      // The last space up to which the line fits. At 10 pixels a letter and width 100, "Print the
      // Report" breaks at space 9, and the next line starts at 10.
      qsizetype lastSpace = -1;
      for (qsizetype i = start; i < t.size(); ++i) {
        if (t[i] == ' ') {
          if (m.horizontalAdvance(t.mid(start, i - start)) > width) break;
          lastSpace = i;
        }
      }
      end = lastSpace > start ? lastSpace : t.size();
    }
    Run line{t.mid(start, end - start), -1};
    // The underline is counted anew from the start of the line holding it: letter 10 of the
    // paragraph is letter 0 of a line starting there.
    if (para.underline >= start && para.underline < end) line.underline = static_cast<int>(para.underline - start);
    out.push_back(line);
    start = end;
    while (start < t.size() && t[start] == ' ') ++start;
  }
  // An empty paragraph still takes up one line, as it does without wrapping.
  if (out.empty()) out.push_back({});
  return out;
}

}  // namespace

StaticText::StaticText(QWidget* parent, Qt::Alignment align, bool wordWrap, bool noPrefix)
    : QWidget(parent), align_(align), wordWrap_(wordWrap), noPrefix_(noPrefix) {}

void StaticText::SetBordered(bool bordered) {
  bordered_ = bordered;
  update();
}

QRect StaticText::TextArea() const {
  if (!bordered_) return rect();
  return rect().adjusted(kBorderWidth + kBorderPadding, kBorderWidth, -(kBorderWidth + kBorderPadding), -kBorderWidth);
}

void StaticText::SetText(const std::string& ansi) {
  QString text = FromAnsi(ansi);
  text.remove('\r');
  // Compared after '\r' is dropped, as text_ is kept; setting the same text again neither repaints
  // nor announces.
  if (text == text_) return;
  text_ = text;
  update();
  AnnounceNameChange(this);
}

QString StaticText::PlainText() const {
  QStringList lines;
  for (const QString& paragraph : text_.split('\n')) lines << Unprefixed(paragraph, noPrefix_).text;
  return lines.join('\n');
}

TextRoom StaticText::Measure(const QFont& font) const {
  QFontMetrics m(font, this);
  const QRect area = TextArea();
  int widest = 0, lines = 0;
  for (const QString& paragraph : text_.split('\n')) {
    Run run = Unprefixed(paragraph, noPrefix_);
    for (const Run& line : wordWrap_ ? Wrapped(run, m, area.width()) : std::vector<Run>{run}) {
      widest = std::max(widest, m.horizontalAdvance(line.text));
      ++lines;
    }
  }
  if (widest > area.width()) return {widest, area.width()};
  // The lines against the whole lines the height holds; the first line
  // shows in any height.
  const int shown = std::max(1, area.height() / m.height());
  // With 16-pixel lines in 40 pixels, three lines give 48 against 32.
  return {lines * m.height(), shown * m.height()};
}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (bordered_) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = kBorderWidth;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
  }
  const QRect area = TextArea();
  // Set after the frame is drawn, since the clip would cut the frame off.
  p.setClipRect(area);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  QFontMetrics m(font());
  // A bordered text stands in the middle of its height, as a display does.
  int y = bordered_ ? area.top() + std::max(0, (area.height() - m.height()) / 2) : area.top();
  for (const QString& paragraph : text_.split('\n')) {
    Run run = Unprefixed(paragraph, noPrefix_);
    std::vector<Run> lines = wordWrap_ ? Wrapped(run, m, area.width()) : std::vector<Run>{run};
    for (const Run& line : lines) {
      int w = m.horizontalAdvance(line.text);
      // A line wider than the area gets a negative offset: 120 pixels centred in 100 starts 10 to
      // the left, and the clip cuts both ends.
      int x = area.left() + (align_ & Qt::AlignHCenter ? (area.width() - w) / 2
                             : align_ & Qt::AlignRight ? area.width() - w
                                                       : 0);
      p.drawText(x, y + m.ascent(), line.text);
      if (line.underline >= 0) {
        int ux = x + m.horizontalAdvance(line.text.left(line.underline));
        int uw = m.horizontalAdvance(line.text.mid(line.underline, 1));
        p.drawLine(ux, y + m.ascent() + 1, ux + uw - 1, y + m.ascent() + 1);
      }
      y += m.height();
    }
  }
}

}  // namespace platform
