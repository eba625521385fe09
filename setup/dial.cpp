#include "setup/dial.h"

#include <algorithm>
#include <array>
#include <string>

#include "services/dialog_skeleton.h"
#include "services/program_state.h"
#include "setup/dial_modem.h"
#include "setup/ids/DIAL.h"
#include "setup/phone_forms.h"
#include "store/records.h"
#include "text/text_format.h"

namespace setup {
namespace {

using platform::Window;
using namespace ids::dial;

constexpr std::size_t kNumberBuffer = 50;  // a button's text, as dialed

// The four buttons of one phone number: "1-" and the long-distance form,
// the long-distance form, then the same for the local form.
using NumberButtons = std::array<platform::ControlId<platform::ControlKind::PushButton>, 4>;
constexpr NumberButtons kPhone1Buttons{kPhone1LongWith1, kPhone1Long, kPhone1LocalWith1, kPhone1Local};
constexpr NumberButtons kPhone2Buttons{kPhone2LongWith1, kPhone2Long, kPhone2LocalWith1, kPhone2Local};

// Offers a number on its buttons, the local pair only when the local form
// differs. A number of one character or none leaves all four as they are.
void OfferNumber(Window d, std::string_view phone, const NumberButtons& buttons) {
  if (phone.size() <= 1) return;
  const std::string longDistance = LongDistanceForm(CleanPhoneNumber(phone));
  const std::string local = LocalForm(longDistance);
  auto offer = [&](int id, const std::string& text) {
    d.SetItemText(id, text);
    d.EnableItem(id, true);
  };
  offer(buttons[0], text::Format("1-%s", longDistance));
  offer(buttons[1], longDistance);
  if (local == longDistance) return;
  offer(buttons[2], text::Format("1-%s", local));
  offer(buttons[3], local);
}

// The window at the top of the dialog's owners: the main window when the
// dialog is opened from the client list.
Window TopWindow(Window w) {
  while (w.Parent()) w = w.Parent();
  return w;
}

bool OnCommand(Window d, int id) {
  if (id == kCancel) {
    d.End(1);
    return true;
  }
  auto isId = [id](int button) { return button == id; };
  if (std::none_of(kPhone1Buttons.begin(), kPhone1Buttons.end(), isId) &&
      std::none_of(kPhone2Buttons.begin(), kPhone2Buttons.end(), isId))
    return false;  // Esc among them
  DialModem(TopWindow(d), d.ItemText(id, kNumberBuffer));
  d.End(1);
  return true;
}

void Open(Window d) {
  OfferNumber(d, store::TextOf(services::CurrentClient.Phone1), kPhone1Buttons);
  OfferNumber(d, store::TextOf(services::CurrentClient.Phone2), kPhone2Buttons);
}

// The number buttons dial the number each shows, so the dialog answers its
// commands itself. The system menu's Close is Cancel.
constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = {},
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(1),
};

}  // namespace

bool DIALPROC(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command:
      return OnCommand(d, m.id);
    default:
      return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace setup
