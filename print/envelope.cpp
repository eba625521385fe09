#include "print/envelope.h"

#include "print/ids/PRINTENVELOPE.h"
#include "print/load_and_draw.h"
#include "print/print_targets.h"
#include "services/dialog_skeleton.h"
#include "services/owner_window.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/settings.h"

namespace print {
namespace {

using platform::Window;
using namespace ids::printenvelope;

constexpr char kJobName[] = "Quorvane - Envelope print";

}  // namespace

void PrintEnvelope(int returnAddress, Window mainWindow) {
  std::unique_ptr<platform::DC> dc = CreateEnvelopePrinterDC();
  if (!dc || dc->StartDoc(kJobName) <= 0) {
    services::Tell(mainWindow, "Envelope printing error!");
    return;
  }
  dc->StartPage();
  LoadAndDrawEnvelope(*dc, services::WindowBooks, services::EnvelopeClient, returnAddress, mainWindow);
  dc->EndPage();
  dc->EndDoc();
}

namespace {

void PrintAndClose(Window d) {
  PrintEnvelope(d.IsItemChecked(kReturnAddress) ? 1 : 0, services::MainWindowOf(d));
  d.End(0);
}

void Close(Window d) { d.End(0); }

constexpr services::DialogCommand kCommands[] = {{kOk, PrintAndClose}, {kCancel, Close}};

void Open(Window d) {
  // Envelopes with the sender printed on them need no return address; a
  // missing key counts as such envelopes.
  d.CheckItem(kReturnAddress, services::ReadFlag(services::Setting::PrePrintedEnvelopes, 1) == 0);
}

// The title bar's close (the template has no system menu, but a window
// manager's frame can close any window) is Cancel.
constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::All,
    .close = services::CloseRunsCommand(kCancel),
};

}  // namespace

bool PRINTENVELOPEPROC(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

}  // namespace print
