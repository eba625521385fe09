#include "print/get_file_name.h"

#include "print/ids/GETFILENAME.h"
#include "services/command_table.h"
#include "services/dialog_look.h"
#include "services/message_boxes.h"
#include "services/program_state.h"

namespace print {
namespace {

using platform::Window;
using namespace ids::getfilename;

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

void Cancel(Window d) { d.End(0); }

constexpr services::DialogCommand kCommands[] = {{kOk, Accept}, {kCancel, Cancel}};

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
      return services::RunCommand(kCommands, d, m.id);  // false for others, Esc's 2 among them
    default: return services::AnswerDialogLook(services::GreyScheme::DialogAndStatics, m);
  }
}

}  // namespace print
