#include "print/get_file_name.h"

#include "print/ids/GETFILENAME.h"
#include "services/dialog_skeleton.h"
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

// The box takes what ExportFileName holds; typing past it beeps.
void Open(Window d) { d.LimitItemText(kName, static_cast<int>(kMostNameCharacters)); }

constexpr services::DialogCommand kCommands[] = {{kOk, Accept}, {kCancel, Cancel}};

// Esc's 2 is not answered; the title bar's close (the template has no
// system menu, but a window manager's frame can close any window) is Cancel.
constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseRunsCommand(kCancel),
};

}  // namespace

std::string ExportNameOf(std::string_view typed) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".txt";
  return name;
}

bool GETFILENAMEPROC(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

}  // namespace print
