#include <string>

#include "print/envelope.h"

namespace print {

bool DrawEnvelope(platform::DC& dc, const EnvelopeDocument& envelope, int returnAddress) {
  const int v = dc.DeviceCaps(platform::DeviceCap::VertRes);
  const int w = dc.DeviceCaps(platform::DeviceCap::HorzRes);
  dc.SetMapMode(platform::MapMode::Text);
  const int h = v / 17 - 5;  // the line height: 17 lines to the envelope
  const platform::FontDesc font{"Times New Roman", -h,    w / 80 - 6, 400, false, false, false,
                                platform::Pitch::Variable, platform::Family::Roman};
  if (!dc.CanMakeFont(font)) return false;
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  dc.SelectFont(font);

  // The return address keeps its room when it is not printed, so that the
  // address stands at the same place on envelopes with a printed sender.
  int y = 5;
  for (const std::string& line : envelope.returnAddress) {
    if (returnAddress == 1) dc.TextOut(0, y, line);
    y += h;
  }
  y += 5 * h;

  constexpr int kAddressLeft = 1025;
  for (std::size_t i = 0; i < envelope.address.lines.size(); ++i) {
    if (i > 0) y += h;
    dc.TextOut(kAddressLeft, y, envelope.address.lines[i]);
  }
  // One and a half lines below the city line.
  if (!envelope.address.attention.empty()) dc.TextOut(kAddressLeft, y + 2 * h - h / 2, envelope.address.attention);

  dc.SelectFont(platform::SystemFont());
  return true;
}

}  // namespace print
