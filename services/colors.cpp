/*
 * Answers a control's colour request by checking whether the scheme greys that kind of control,
 * then filling in the colours the message points to.
 */
#include "services/colors.h"


namespace services {
namespace {

using platform::CtlKind;

bool Greys(GreyScheme scheme, CtlKind kind) {
  switch (scheme) {
    case GreyScheme::MainWindow:
      return kind == CtlKind::MsgBox || kind == CtlKind::Dialog || kind == CtlKind::Static;
    case GreyScheme::AllButEntries: return kind != CtlKind::Edit && kind != CtlKind::ListBox;
    case GreyScheme::All: return true;
    case GreyScheme::DialogAndStatics: return kind == CtlKind::Dialog || kind == CtlKind::Static;
  }
  // Reached only by a value outside the four schemes, which greys nothing.
  return false;
}

}  // namespace

bool AnswerControlColor(GreyScheme scheme, const platform::Message& m) {
  if (m.kind != platform::Msg::CtlColor || !m.colors || !Greys(scheme, m.ctlKind)) return false;
  // Marks the colours as filled in; a refused request leaves them untouched.
  m.colors->given = true;
  m.colors->textBk = platform::SystemColor(platform::SysColor::Scrollbar);
  m.colors->text = platform::SystemColor(platform::SysColor::WindowText);
  m.colors->brush = platform::kLtGrayBrush;
  return true;
}

}  // namespace services
