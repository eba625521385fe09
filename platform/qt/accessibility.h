#pragma once
// Internal: what the program shows, for screen readers. The layer's own
// drawn controls (static texts, frames, owner-drawn buttons) tell their
// role, name and text through Qt's accessibility interfaces, and controls
// without text of their own are named by their label.
#include <QWidget>

#include "platform/qt/window_state.h"

namespace platform {

// The property that marks a control its window's procedure paints.
inline constexpr char kPaintedByProcedure[] = "quorvanePaintedByProcedure";

// Once, at start: the interfaces of the layer's own controls.
void InstallAccessibility();

// Names every edit, list and combo box of the window by the label a
// sighted user reads as its own, from where the controls lie: the nearest
// static text to its left on the same line, else the nearest right above
// or below it (a label standing right under its field, as some do). A
// label that holds only a hint ("MM/DD/YY", a note in brackets) is the
// field's description instead. A name the dialog gives a control wins.
// Every owner-drawn button without text reads as the label just after it,
// and each radio button is labelled by its group: the title of the group
// box it lies in, or the label right above the frame around it. Run again
// whenever controls are added.
void NameControlsByLabels(WindowState& s);

// Focuses the control with `result` as its description until the focus
// leaves it (screen readers say a control's description as it gets the
// focus); a control that has the focus already has the result announced.
void FocusTelling(QWidget* w, const QString& result);

// The static text shows the list's choice: screen readers learn that the
// list controls it.
void ShowsChoiceOf(QWidget* text, int listId);

// A picture button's tooltip: the name a screen reader speaks of it.
void ShowNameAsToolTip(const ControlEntry& c);

// A text the user can see changed: screen readers hear the new one.
void AnnounceNameChange(QWidget* w);

// Says the texts of the window that changed while it was not active; its
// window calls it when it becomes the active one again.
void AnnounceUnsaid(QWidget* window);
// An edit's text the program changed while its window was not active (the
// amount that follows the calculator): said once the window is active again.
void TellWhenBack(QWidget* w);

// Whether a screen reader listens (or a test acts as one).
bool ScreenReaderListening();

// Has screen readers say the text now, in the window's name: a
// notification comes into view.
void Announce(QWidget* window, const QString& text);

// The invisible notification that does so, one in each window that needs it.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window);
  void Say(const QString& text);
  QString Text() const { return text_; }

 private:
  QString text_;
};

// The text of a control as it reads: its '&' marks removed, "&&" as '&'.
QString WithoutMnemonics(const QString& text);

}  // namespace platform
