#include "platform/qt/envelope_feed.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <array>

// The PPD functions are the way to read a queue's own option names; libcups
// marks them deprecated in favour of IPP attributes, which name the slots
// differently.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace platform {
namespace {

// InputSlot choices, best first: the envelope feeds by hand, then a manual
// feed of any paper.
constexpr std::array<const char*, 5> kManualSlots{"EnvManual", "EnvelopeManual", "ManualEnvelope", "Manual",
                                                  "ManualFeed"};

}  // namespace

std::string ManualEnvelopeSlot(const std::string& queue) {
  const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue.c_str());
  if (!file) return {};
  std::string slot;
  if (ppd_file_t* ppd = ppdOpenFile(file)) {
    if (ppd_option_t* option = ppdFindOption(ppd, "InputSlot"))
      for (const char* name : kManualSlots)
        if (ppd_choice_t* choice = ppdFindChoice(option, name)) {
          slot = choice->choice;
          break;
        }
    ppdClose(ppd);
  }
  ::unlink(file);
  return slot;
}

}  // namespace platform
