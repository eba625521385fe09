/*
 * Keeps one shared font, made on first need and given to each control that asks, until
 * ReleaseListFont drops it.
 */
#include "services/list_font.h"

#include <optional>

namespace services {
namespace {

std::optional<platform::FontDesc> g_listFont;

}  // namespace

void SetListFont(platform::Window dialog, int controlId) {
  // Later dialogs reuse the font, size included, instead of their own. A dialog that is gone
  // cannot supply one, and then nothing is set.
  if (!g_listFont && dialog.IsAlive()) {
    platform::FontDesc d = dialog.Font();
    d.pitch = platform::Pitch::Fixed;
    d.family = platform::Family::Modern;
    d.face = "Courier New";
    g_listFont = d;
  }
  if (g_listFont) dialog.SetItemFont(controlId, *g_listFont);
}

void ReleaseListFont() { g_listFont.reset(); }

bool HaveListFont() { return g_listFont.has_value(); }

}  // namespace services
