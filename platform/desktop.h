#pragma once
// Small services of the desktop: the cursor, the clipboard, the help viewer.
#include <string>
#include <string_view>

#include "platform/window.h"

namespace platform {

enum class CursorShape { Arrow, Hourglass };
void SetCursor(CursorShape shape);
CursorShape CurrentCursor();

// Puts Windows-1252 text on the clipboard as plain text; false when the
// clipboard could not take it.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

// Opens the help file (a file beside the program) at its index, in the help
// viewer window. False, after telling the user, when the file is missing.
bool OpenHelpIndex(Window owner, std::string_view helpFile);
// The help viewer's window while it is open (for tests), else empty.
bool HelpViewerOpen();
std::string HelpViewerSource();
void CloseHelpViewer();

}  // namespace platform
