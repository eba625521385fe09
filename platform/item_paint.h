#pragma once
// A control whose surface the window's procedure paints itself, as a
// preview frame is painted.
#include "platform/window.h"

namespace platform {

// From now on, each time control `id` of `window` is painted, the window's
// procedure receives Msg::Paint with `id` set to the control's id and `dc`
// on the control's client area (its HorzRes and VertRes the area's width
// and height), after the control has drawn itself. Paint messages for the
// window itself keep id 0.
void PaintItemInProcedure(Window window, int id);

}  // namespace platform
