#pragma once
// The fixed-pitch font of the program's list boxes and report text: made
// from the first asking dialog's own font, kept for the run.
#include "platform/window.h"

namespace services {

void SetListFont(platform::Window dialog, int controlId);
void ReleaseListFont();
bool HaveListFont();

}  // namespace services
