#include "setup/settings_dialog.h"

#include <array>

#include "platform/profile.h"
#include "platform/serial_port.h"
#include "services/dialog_skeleton.h"
#include "services/message_boxes.h"
#include "services/settings.h"
#include "setup/ids/NAMEDIALOG.h"
#include "text/text_format.h"

namespace setup {
namespace {

using platform::Window;
using services::Setting;
using namespace ids::namedialog;

// The edits and the settings they show; each holds what its setting's
// buffer holds, less the NUL.
struct TextBox {
  platform::EditId id;
  Setting setting;
};

constexpr std::array<TextBox, 6> kLines{{
    {kCompanyLine1, Setting::CompanyLine1},
    {kCompanyLine2, Setting::CompanyLine2},
    {kCompanyLine3, Setting::CompanyLine3},
    {kCompanyLine4, Setting::CompanyLine4},
    {kCompanyLine5, Setting::CompanyLine5},
    {kNoteLine, Setting::NoteLine},
}};

// Each flag with the button that shows it on and, for a radio pair, the
// one that shows it off (0 for the check box).
struct FlagButtons {
  Setting setting;
  int on;
  int off;
};

constexpr std::array<FlagButtons, 3> kFlags{{
    {Setting::IndentMultiLines, kIndentMultiLines, 0},
    {Setting::PrePrintedEnvelopes, kPrePrintedEnvelopes, kPlainEnvelopes},
    {Setting::UsingLetterhead, kLetterhead, kPlainPaper},
}};

constexpr std::array<const char*, 4> kComPorts{"COM1", "COM2", "COM3", "COM4"};

int Capacity(Setting s) { return static_cast<int>(services::InfoOf(s).bufferSize - 1); }

void Open(Window d) {
  for (const TextBox& line : kLines) {
    std::string text = services::ReadText(line.setting);
    d.LimitItemText(line.id, Capacity(line.setting));
    // A stored line of one character shows as an empty box.
    if (text.size() >= 2) d.SetItemText(line.id, text);
  }
  for (const char* port : kComPorts) d.ListAdd(kPort, port);
  for (const std::string& port : platform::OtherSerialPortNames()) d.ListAdd(kPort, port);
  // The first port that begins with the stored one, in any case; an empty
  // setting selects none.
  std::string port = services::ReadText(Setting::ModemPort);
  if (!port.empty()) d.ListSetSelection(kPort, d.ListFindPrefix(kPort, port));
  d.LimitItemText(kPrefix, Capacity(Setting::DialingPrefix));
  d.SetItemText(kPrefix, services::ReadText(Setting::DialingPrefix));
  for (const FlagButtons& f : kFlags) {
    bool on = services::ReadFlag(f.setting) == 1;
    if (f.off == 0)
      d.CheckItem(f.on, on);
    else
      d.CheckItem(on ? f.on : f.off, true);
  }
}

// Writes every setting the dialog shows; false when one could not be
// written (the settings file then keeps what it had for that one).
bool Save(Window d) {
  for (const TextBox& line : kLines)
    if (!services::WriteText(line.setting, d.ItemText(line.id, services::InfoOf(line.setting).bufferSize)))
      return false;
  // With no port chosen the stored one stays as it is.
  if (int chosen = d.ListSelection(kPort); chosen >= 0)
    if (!services::WriteText(Setting::ModemPort, d.ListText(kPort, chosen))) return false;
  if (!services::WriteText(Setting::DialingPrefix,
                           d.ItemText(kPrefix, services::InfoOf(Setting::DialingPrefix).bufferSize)))
    return false;
  for (const FlagButtons& f : kFlags)
    if (!services::WriteFlag(f.setting, d.IsItemChecked(f.on))) return false;
  return true;
}

void Accept(Window d) {
  if (Save(d)) {
    d.End(1);
    return;
  }
  // The dialog stays open with what the user chose, so nothing is lost.
  services::Tell(d, text::Format("The settings could not be saved in\n%s", platform::ProfilePath(services::kSettingsFile)));
}

void Cancel(Window d) { d.End(1); }

// Only the two buttons close the dialog: Enter and Esc (commands 1 and 2)
// do nothing.
constexpr services::DialogCommand kCommands[] = {{kOk, Accept}, {kCancel, Cancel}};

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::AllButEntries,
    .close = services::CloseAsksToSave(kOk, kCancel),
};

}  // namespace

bool COMPANYNAME(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

}  // namespace setup
