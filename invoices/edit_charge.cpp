#include "invoices/edit_charge.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "invoices/charge_text.h"
#include "invoices/ids/EDITCHARGE.h"
#include "platform/programs.h"
#include "services/dialog_skeleton.h"
#include "services/list_font.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "store/charges.h"
#include "store/standard_charges.h"
#include "text/amount_text.h"
#include "text/fixed_width.h"
#include "text/text_format.h"

namespace invoices {
namespace {

using platform::Window;
using services::CurrentCharge;
using namespace ids::editcharge;

constexpr int kTimer = 0;
// The calculator is another program: the control that shows its number,
// and the command it is sent right after starting.
constexpr int kCalculatorDisplay = 414;
constexpr int kCalculatorStartCommand = 306;
constexpr std::size_t kDescriptionRead = 300;  // at most 299 characters
constexpr std::size_t kAmountRead = 20;        // at most 19
constexpr std::size_t kStandardWidth = 60;
constexpr int kCollapsedBottom = 102;  // the line above the standard charges, dialog units
constexpr std::array<int, 3> kStandardControls{kStandardList, kAdd, kApply};

std::string AmountText(float amount) { return text::Format("%3.2f", store::CountedAmount(amount)); }

void ShowStandardAmount(Window d, float amount) {
  d.SetItemText(kStandardAmount, text::Format("Charge amount: $%3.2f", store::CountedAmount(amount)));
}

// The description as stored: one line, cut to the field by SetText.
std::string DescriptionTyped(Window d) {
  std::string text = d.ItemText(kDescription, kDescriptionRead);
  JoinLineBreaks(text);
  return text;
}

// The amount typed; nothing once the user has been told that the text is
// no amount, with the focus back in the box and its text selected.
std::optional<float> TypedAmount(Window d) {
  const std::string typed = d.ItemText(kAmount, kAmountRead);
  if (const std::optional<float> amount = text::ReadAmount(typed)) return amount;
  services::Tell(d, text::Format("\"%s\" is not an amount.\n\nType the amount in dollars, such as 12.50 or 1,250.00.", typed),
                 platform::MbIcon::Exclamation);
  d.SetFocusItem(kAmount);
  d.SelectItemText(kAmount);
  return std::nullopt;
}

// What taking the two boxes into a record came to.
enum class Taken { Writable, TooShort, NoAmount };

// Takes the two boxes into a record: writable, or with a description too
// short to be written at all, or with no amount (the user was told so).
Taken TakeInto(Window d, store::ChargeRecord& charge) {
  const std::optional<float> amount = TypedAmount(d);
  if (!amount) return Taken::NoAmount;
  store::SetText(charge.Description, DescriptionTyped(d));
  charge.Amount = *amount;
  return store::TextOf(charge.Description).size() >= 2 ? Taken::Writable : Taken::TooShort;
}

// The client area's width and its two heights, computed at opening and kept
// for "std": the whole template, or only what lies above the standard
// charges line.
struct Sizes {
  int width = 0, collapsed = 0, expanded = 0;
};
Sizes g_sizes;

int SelectedStandard(Window d) {
  const int sel = d.ListSelection(kStandardList);
  return sel < 0 ? -1 : d.ListData(kStandardList, sel);
}

// The two picture buttons whose texts are short words, named for what
// they do.
constexpr platform::ItemName kNames[] = {{kStandard, "Standard charges"}, {kCalculator, "Calculator"}};

void Init(Window d) {
  d.NameItems(kNames);
  d.ShowItemAsChoiceOf(kStandardAmount, kStandardList);
  d.SetItemDescription(kStandard, "Opens the list of standard charges below");
  d.SetItemDescription(kCalculator, "Opens a calculator that starts with the amount");
  services::SetListFont(d, kDescription);
  services::SetListFont(d, kStandardList);
  d.SetItemText(kDescription, store::TextOf(CurrentCharge.Description));
  d.SetItemText(kAmount, AmountText(CurrentCharge.Amount));
  d.LimitItemText(kAmount, static_cast<int>(kAmountRead - 1));
  FillStandardChargeList(d, kStandardList);
  const platform::Size whole = d.ClientSize();
  g_sizes = {whole.cx, platform::DialogUnitsToPixels(0, kCollapsedBottom, 0, 0).top, whole.cy};
  d.ResizeClient(g_sizes.width, g_sizes.collapsed);
  for (int id : kStandardControls) d.EnableItem(id, false);
  d.SetTimer(kTimer, 700);
}

// While a calculator is open, the amount follows its display; a display
// that shows the amount already in the box leaves the box as it was typed.
void FollowCalculator(Window d) {
  Window calc = platform::FindWindowByClass("SciCalc");
  if (!calc) return;
  const std::string shown = calc.HasItem(kCalculatorDisplay) ? calc.ItemText(kCalculatorDisplay, kAmountRead) : "";
  const std::optional<float> number = text::ReadAmount(shown);
  if (number && number == text::ReadAmount(d.ItemText(kAmount, kAmountRead))) return;
  // Said once the editor is the active window again, not over the
  // calculator's own display.
  d.SetItemText(kAmount, shown);
}

void Apply(Window d) {
  const int n = SelectedStandard(d);
  if (n >= 0) {
    store::ChargeRecord standard;
    store::ReadStandardCharge(services::WindowBooks, static_cast<std::int16_t>(n), standard);
    std::string text = d.ItemText(kDescription, kDescriptionRead);
    if (text.size() > 1) text += ' ';
    text += store::TextOf(standard.Description);
    d.SetItemText(kDescription, text);
    d.SetItemText(kAmount, AmountText(standard.Amount));
    // Both boxes changed while the focus was on the list: what was done is
    // said, after the amount box the focus goes to.
    d.SetFocusItem(kAmount);
    d.Say(text::Format("Filled in from the list: %s, amount %s", store::TextOf(standard.Description),
                       AmountText(standard.Amount)));
    return;
  }
  d.SetFocusItem(kAmount);
}

void Add(Window d) {
  store::ChargeRecord standard;
  if (services::ReportStoreFailure(d, store::PrepareNewStandardCharge(services::WindowBooks, standard))) {
    const Taken taken = TakeInto(d, standard);
    if (taken == Taken::NoAmount) return;
    standard.InvoiceIndex = store::kStandardChargeInvoice;
    if (taken == Taken::Writable)
      services::ReportStoreFailure(d, store::WriteStandardCharge(services::WindowBooks, standard.Index, standard));
  }
  FillStandardChargeList(d, kStandardList);
  d.SetFocusItem(kOk);
}

void Ok(Window d) {
  store::ChargeRecord edited = CurrentCharge;
  const Taken taken = TakeInto(d, edited);
  if (taken == Taken::NoAmount) return;
  // A failed write leaves the editor open with what was typed.
  if (taken == Taken::Writable &&
      !services::ReportStoreFailure(d, store::WriteCharge(services::WindowBooks, edited.Index, edited)))
    return;
  CurrentCharge = edited;
  d.End(1);
}

// The calculator opens beside the dialog with the amount in its display,
// so that the poll leaves the amount as it is until a result comes.
void Calculator(Window d) {
  platform::ProgramStart start;
  start.beside = d;
  if (const std::optional<float> amount = text::ReadAmount(d.ItemText(kAmount, kAmountRead)))
    start.number = text::Format("%.2f", *amount);
  if (platform::StartProgram("CALC.EXE", platform::kShowNormal, start))
    if (Window calc = platform::FindWindowByClass("SciCalc")) calc.PostCommand(kCalculatorStartCommand);
}

// "std": the standard charges open below.
void Standard(Window d) {
  for (int id : kStandardControls) d.EnableItem(id, true);
  d.ResizeClient(g_sizes.width, g_sizes.expanded);
  d.SetFocusItem(kStandardList);
}

void Cancel(Window d) { d.End(1); }

constexpr std::array<services::DialogCommand, 6> kCommands{{
    {kCalculator, Calculator}, {kStandard, Standard}, {kApply, Apply}, {kAdd, Add}, {kOk, Ok}, {kCancel, Cancel},
}};

// The standard list's choice is no part of the charge: choosing one and
// closing throws nothing away.
constexpr int kNotTheCharge[] = {kStandardList};

// Enter's and Esc's 1 and 2 are in no row: they are not answered.
constexpr services::DialogSkeleton kDialog{
    .init = Init,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseAsksToSave(kOk, kCancel, kNotTheCharge),
};

bool OnCommand(Window d, const platform::Message& m) {
  if (m.id == kStandardList) {
    if (m.notify != platform::Notify::SelChange) return true;
    if (const int n = SelectedStandard(d); n >= 0) {
      store::ChargeRecord standard;
      store::ReadStandardCharge(services::WindowBooks, static_cast<std::int16_t>(n), standard);
      ShowStandardAmount(d, standard.Amount);
    }
    d.SetFocusItem(kApply);
    return true;
  }
  return services::AnswerCommonMessage(kDialog, d, m);
}

}  // namespace

void FillStandardChargeList(Window d, platform::ComboBoxId comboId) {
  d.ListReset(comboId);
  const std::vector<store::ChargeRecord> standards = store::StandardCharges(services::WindowBooks);
  platform::ListLines lines;
  for (const store::ChargeRecord& standard : standards)
    lines.Add(text::ColumnLine().Fixed(store::TextOf(standard.Description), kStandardWidth).View(), standard.Index);
  // The first record's item stays selected while the others are sorted in
  // around it.
  if (const int first = d.ListFill(comboId, std::move(lines)); first >= 0) {
    d.ListSetSelection(comboId, first);
    ShowStandardAmount(d, standards.front().Amount);
  }
}

bool EDITCHARGE(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command: return OnCommand(d, m);
    case platform::Msg::Timer:
      if (m.id == kTimer) FollowCalculator(d);
      return true;
    case platform::Msg::Destroy: d.KillTimer(kTimer); return true;
    default: return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace invoices
