#pragma once
// Internal: a static text control, drawn by the layer itself:
// lines one font height apart, broken at spaces to fit unless told not to,
// '&' marking the mnemonic underline unless told not to.
#include <QWidget>
#include <string>

#include "platform/qt/text_room.h"

namespace platform {

class StaticText : public QWidget {
 public:
  StaticText(QWidget* parent, Qt::Alignment align, bool wordWrap, bool noPrefix);
  // A bordered text (the calculator's display) draws a sunken frame and
  // keeps its text a few pixels inside it.
  void SetBordered(bool bordered);
  void SetText(const std::string& ansi);
  // The text as it reads: without the '&' marks, lines split by '\n'.
  QString PlainText() const;
  // The room the text needs in this font: its widest line against the
  // width, or, when every line fits it, its lines against the whole lines
  // the height holds (at least one), in pixels.
  TextRoom Measure(const QFont& font) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // Where the text goes: the whole control, or inside its frame.
  QRect TextArea() const;
  QString text_;
  bool bordered_ = false;
  Qt::Alignment align_;
  bool wordWrap_;
  bool noPrefix_;
};

}  // namespace platform
