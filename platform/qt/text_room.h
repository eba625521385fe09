#pragma once
// Internal: every control shows its whole text. The stand-in faces draw
// some words wider than the faces the templates were made for; where a
// control's text would not fit its room in the font it was given, its font
// is condensed (a narrower stretch of the same face) until it does. Sizes
// and positions stay as the templates give them.
#include <QFont>
#include <QWidget>

namespace platform {

// The room a text needs in a font, and the room the control has for it.
struct TextRoom {
  int needed = 0;
  int room = 0;
  bool Fits() const { return needed <= room; }
};

// The control's text measured in this font against its room: static texts,
// push buttons, check boxes and radio buttons, group box titles, closed
// combo boxes (their widest item), list boxes and read-only listings
// (their widest line). Nothing for other controls.
std::optional<TextRoom> MeasureText(const QWidget* w, const QFont& font);

// The font the control is given (from its dialog or by the program); the
// font it shows is this one, condensed as far as its text needs.
void GiveFont(QWidget* w, const QFont& font);
// Fits the font again after the control's text or items changed.
void FitTextToRoom(QWidget* w);

}  // namespace platform
