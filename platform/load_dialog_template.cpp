/*
 * Fetches a dialog resource by name and parses its text into a template.
 */
#include "platform/dialog_template.h"
#include "platform/resources.h"

namespace platform {

std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name, std::string* error) {
  std::optional<std::string> text = LoadResource(ResourceKind::Dialog, name);
  if (!text) {
    // A caller may pass a null error and get only the empty result.
    if (error) *error = "no dialog template " + std::string(name);
    return std::nullopt;
  }
  return ParseDialogTemplate(*text, error);
}

}  // namespace platform
