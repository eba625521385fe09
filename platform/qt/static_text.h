#pragma once
// Internal: a static text control, drawn by the layer itself:
// lines one font height apart, broken at spaces to fit unless told not to,
// '&' marking the mnemonic underline unless told not to.
#include <QWidget>
#include <string>

namespace platform {

class StaticText : public QWidget {
 public:
  StaticText(QWidget* parent, Qt::Alignment align, bool wordWrap, bool noPrefix);
  void SetText(const std::string& ansi);
  // The text as it reads: without the '&' marks, lines split by '\n'.
  QString PlainText() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  Qt::Alignment align_;
  bool wordWrap_;
  bool noPrefix_;
};

}  // namespace platform
