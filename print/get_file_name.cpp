#include "print/get_file_name.h"

#include "services/dialog_look.h"
#include "services/message_boxes.h"
#include "services/program_state.h"

namespace print {
namespace {

using platform::Window;

constexpr int kName = 200;
constexpr int kOk = 100;
constexpr int kCancel = 101;
constexpr std::size_t kMostNameCharacters = 143;  // ExportFileName holds 144 bytes
constexpr std::size_t kTypedBuffer = 4096;         // enough to see that a name is too long

void Accept(Window d) {
  const std::string name = ExportNameOf(d.ItemText(kName, kTypedBuffer));
  // A name cut to fit would be another file's name: refuse it instead.
  if (name.size() > kMostNameCharacters) {
    services::Tell(d, "The file name is too long.\n\nA name may have at most 143 characters, "
                      "counting the \".txt\" added to a name without a dot.");
    d.SetFocusItem(kName);
    return;
  }
  services::ExportFileName = name;
  d.End(1);
}

}  // namespace

std::string ExportNameOf(std::string_view typed) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".txt";
  return name;
}

bool GETFILENAMEPROC(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init: return true;
    case platform::Msg::Command:
      switch (m.id) {
        case kOk: Accept(d); return true;
        case kCancel: d.End(0); return true;
        default: return false;  // Esc's command 2 among them
      }
    default: return services::AnswerDialogLook(services::GreyScheme::DialogAndStatics, m);
  }
}

}  // namespace print
