#pragma once
// Internal: the name under which a CUPS queue's PPD offers manual envelope
// feed, for its InputSlot option.
#include <string>

namespace platform {

// The queue's InputSlot choice for envelopes fed by hand; failing that, for
// any manual feed; empty when the queue offers neither (or has no PPD).
std::string ManualEnvelopeSlot(const std::string& queue);

}  // namespace platform
