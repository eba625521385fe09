#include "reports/report.h"

#include "platform/services.h"
#include "reports/report_text.h"
#include "services/dialog_look.h"
#include "services/list_font.h"
#include "services/program_state.h"
#include "services/today.h"

namespace reports {
namespace {

using platform::Window;

constexpr int kText = 100;
constexpr int kPrint = 906;
constexpr int kCancel = 905;

void Fill(Window d) {
  services::SetListFont(d, kText);
  platform::SetCursor(platform::CursorShape::Hourglass);
  d.SetItemText(kText, ReportText(services::RangeFrom, services::RangeTo, services::PaidFilter,
                                  services::TodayText()));
  platform::SetCursor(platform::CursorShape::Arrow);
}

bool OnCommand(Window d, int id) {
  switch (id) {
    case kCancel: d.End(1); return true;
    default: return false;  // Enter's and Esc's commands 1 and 2 among them
  }
}

}  // namespace

bool REPORT(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init: Fill(d); return true;
    case platform::Msg::Command: return OnCommand(d, m.id);
    case platform::Msg::SysCommand: return services::AnswerSystemClose(m, [d] { d.End(1); });
    default: return services::AnswerDialogLook(services::GreyScheme::DialogAndStatics, m);
  }
}

}  // namespace reports
