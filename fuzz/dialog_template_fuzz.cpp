// The dialog-template parser over arbitrary text. A refused template names
// the line it failed on; an accepted one finds each of its controls by id
// and names no two controls alike.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"

namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<platform::DialogTemplate> t = platform::ParseDialogTemplate(text, &error);
  if (!t) {
    if (error.rfind("line ", 0) != 0) Fail("a refusal without its line: \"" + error + "\"");
    return 0;
  }
  std::set<std::string> names;
  for (const platform::ControlTemplate& c : t->controls) {
    const platform::ControlTemplate* found = t->Find(c.id);
    if (!found || found->id != c.id) Fail("control " + std::to_string(c.id) + " is not found by its id");
    if (!c.name.empty() && !names.insert(c.name).second) Fail("control name " + c.name + " given twice");
  }
  return 0;
}
