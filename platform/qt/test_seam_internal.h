#pragma once
// Internal: where the dialog, message-box and accessibility code tells the
// test seam what happens. The program holds no seam: its table of hooks
// stays null and each call below does nothing. The seam library
// (quorvane_test_seam, which only the tests link) sets the table while a
// test has the seam enabled.
#include <optional>

class QAccessibleEvent;
class QWidget;

#include "platform/message_box.h"
#include "platform/window.h"

namespace platform::testseam {

struct Hooks {
  void (*dialogOpened)(Window dialog);
  // An answer when the seam answers; nothing when a user is to be asked.
  std::optional<MbResult> (*messageBoxShown)(Window owner, const MessageBoxRequest& request);
  // With real message boxes: the box is about to run its loop; its answer.
  void (*realMessageBoxOpening)(QWidget* box);
  void (*messageBoxAnswered)(MbResult answer);
  // A control's accessible name changed and was announced.
  void (*accessibleNameChanged)(QWidget* w);
  // A control refused some of what the user typed or pasted, with a beep.
  void (*beeped)();
  // Screen readers were given this text to say (UTF-8).
  void (*notified)(const char* text);
  // Whether the program is to act as if a screen reader listened.
  bool (*listening)();
  // Screen readers were told that this row of the list has the focus.
  void (*focusTold)(QWidget* list, int row);
  // An event is being given to screen readers.
  void (*accessibilityEvent)(QAccessibleEvent* e);
  // A context menu is about to run its loop.
  void (*contextMenuOpening)(QWidget* menu);
};

// Null unless the seam library has set it.
extern const Hooks* g_hooks;

inline void DialogOpened(Window dialog) {
  if (g_hooks) g_hooks->dialogOpened(dialog);
}
inline std::optional<MbResult> MessageBoxShown(Window owner, const MessageBoxRequest& request) {
  return g_hooks ? g_hooks->messageBoxShown(owner, request) : std::nullopt;
}
inline void RealMessageBoxOpening(QWidget* box) {
  if (g_hooks) g_hooks->realMessageBoxOpening(box);
}
inline void MessageBoxAnswered(MbResult answer) {
  if (g_hooks) g_hooks->messageBoxAnswered(answer);
}
inline void AccessibleNameChanged(QWidget* w) {
  if (g_hooks) g_hooks->accessibleNameChanged(w);
}

inline void Beeped() {
  if (g_hooks) g_hooks->beeped();
}
inline void Notified(const char* text) {
  if (g_hooks) g_hooks->notified(text);
}
inline bool Listening() { return g_hooks && g_hooks->listening(); }
inline void FocusTold(QWidget* list, int row) {
  if (g_hooks) g_hooks->focusTold(list, row);
}
inline void AccessibilityEvent(QAccessibleEvent* e) {
  if (g_hooks) g_hooks->accessibilityEvent(e);
}

inline void ContextMenuOpening(QWidget* menu) {
  if (g_hooks) g_hooks->contextMenuOpening(menu);
}

}  // namespace platform::testseam
