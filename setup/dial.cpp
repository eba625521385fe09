#include "setup/dial.h"

#include <array>
#include <string>

#include "services/dialog_look.h"
#include "services/program_state.h"
#include "services/text_format.h"
#include "setup/dial_modem.h"
#include "setup/phone_forms.h"
#include "store/records.h"

namespace setup {
namespace {

using platform::Window;

constexpr int kCancel = 208;
constexpr int kFirstNumber = 200;
constexpr int kLastNumber = 207;
constexpr std::size_t kNumberBuffer = 50;  // a button's text, as dialed

// Buttons first, first + 1, first + 2, first + 3: "1-" and the long-distance
// form, the long-distance form, then the same for the local form when it
// differs. A number of one character or none leaves all four as they are.
void OfferNumber(Window d, std::string_view phone, int first) {
  if (phone.size() <= 1) return;
  const std::string longDistance = LongDistanceForm(CleanPhoneNumber(phone));
  const std::string local = LocalForm(longDistance);
  auto offer = [&](int id, const std::string& text) {
    d.SetItemText(id, text);
    d.EnableItem(id, true);
  };
  offer(first, services::Format("1-%s", longDistance));
  offer(first + 1, longDistance);
  if (local == longDistance) return;
  offer(first + 2, services::Format("1-%s", local));
  offer(first + 3, local);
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
  if (id < kFirstNumber || id > kLastNumber) return false;  // Esc among them
  DialModem(TopWindow(d), d.ItemText(id, kNumberBuffer));
  d.End(1);
  return true;
}

}  // namespace

bool DIALPROC(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      OfferNumber(d, store::TextOf(services::CurrentClient.Phone1), 200);
      OfferNumber(d, store::TextOf(services::CurrentClient.Phone2), 204);
      return true;
    case platform::Msg::Command:
      return OnCommand(d, m.id);
    default:
      return services::AnswerDialogLook(services::GreyScheme::DialogAndStatics, m);
  }
}

}  // namespace setup
