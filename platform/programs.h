#pragma once
// Other programs of the desktop: started by name, and their windows found
// by class. The layer brings the one program the invoicing program starts,
// the calculator ("CALC.EXE"), whose window has the class "SciCalc" and
// shows its number in control 414.
#include <string>
#include <string_view>

#include "platform/window.h"

namespace platform {

inline constexpr int kShowNormal = 5;

// Where a started program's window opens and what it starts with.
struct ProgramStart {
  // Opens beside this window: right of its frame, else left of it, where
  // the screen has room (empty: where the program's window opens itself).
  Window beside;
  // The number the calculator starts over with, shown as a result ('.' for
  // the point; empty: a new calculator shows 0, an open one keeps its work).
  std::string number;
};

// Starts the program and shows its window; false for a program the layer
// does not know. A calculator already open is brought to the front.
bool StartProgram(std::string_view name, int show, const ProgramStart& start = {});

// The first open top-level window of that class, or an empty handle.
Window FindWindowByClass(std::string_view className);

}  // namespace platform
