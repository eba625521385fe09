/*
 * Defines the hook table pointer, null until something sets it.
 */
#include "platform/qt/test_seam_internal.h"

namespace platform::testseam {

const Hooks* g_hooks = nullptr;

}  // namespace platform::testseam
