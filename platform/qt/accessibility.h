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

// Names every edit, list and combo box of the window by the label just
// before it, and every owner-drawn button without text by the label just
// after it. Run again whenever controls are added.
void NameControlsByLabels(WindowState& s);

// A text the user can see changed: screen readers hear the new one.
void AnnounceNameChange(QWidget* w);

// The text of a control as it reads: its '&' marks removed, "&&" as '&'.
QString WithoutMnemonics(const QString& text);

}  // namespace platform
