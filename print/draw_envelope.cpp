#include <array>
#include <string>

#include "platform/desktop.h"
#include "print/billed_client.h"
#include "print/envelope.h"
#include "services/message_boxes.h"
#include "services/settings.h"
#include "text/text_format.h"

namespace print {

void DrawEnvelope(platform::DC& dc, const store::Books& books, std::int16_t clientNumber, int returnAddress, platform::Window mainWindow) {
  using services::Setting;
  const int v = dc.DeviceCaps(platform::DeviceCap::VertRes);
  const int w = dc.DeviceCaps(platform::DeviceCap::HorzRes);
  dc.SetMapMode(platform::MapMode::Text);
  const int h = v / 17 - 5;  // the line height: 17 lines to the envelope
  const platform::FontDesc font{"Times New Roman", -h,    w / 80 - 6, 400, false, false, false,
                                platform::Pitch::Variable, platform::Family::Roman};
  if (!dc.CanMakeFont(font)) {
    services::Tell(mainWindow, "Error with envelope font!", platform::MbIcon::None);
    return;
  }
  const platform::CursorShape previous = platform::CurrentCursor();
  platform::SetCursor(platform::CursorShape::Hourglass);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  const store::ClientRecord client = BilledClient(books, clientNumber);
  dc.SelectFont(font);

  int y = 5;
  for (Setting line : {Setting::CompanyLine1, Setting::CompanyLine2, Setting::CompanyLine3, Setting::CompanyLine4,
                       Setting::CompanyLine5}) {
    const std::string text = services::ReadText(line);
    if (text.size() <= 1) continue;  // no room for empty and one-letter lines
    if (returnAddress == 1) dc.TextOut(0, y, text);
    y += h;
  }
  y += 5 * h;

  constexpr int kAddressLeft = 1025;
  const std::string_view name = store::TextOf(client.Name);
  const std::string_view company = store::TextOf(client.Company);
  dc.TextOut(kAddressLeft, y, company.empty() ? name : company);
  y += h;
  dc.TextOut(kAddressLeft, y, store::TextOf(client.Address1));
  y += h;
  if (!store::TextOf(client.Address2).empty()) {
    dc.TextOut(kAddressLeft, y, store::TextOf(client.Address2));
    y += h;
  }
  dc.TextOut(kAddressLeft, y,
             text::Format("%s, %s  %s", store::TextOf(client.City), store::TextOf(client.State),
                          store::TextOf(client.Zip)));
  if (!name.empty() && !company.empty())
    dc.TextOut(kAddressLeft, y + 2 * h - h / 2, text::Format("%s %s", "Attention:", name));

  dc.SelectFont(platform::SystemFont());
  platform::SetCursor(previous);
}

}  // namespace print
