#pragma once
// Envelope printing: the small dialog that asks whether to print the return
// address, and the envelope job itself, for the client in EnvelopeClient.
#include "platform/dc.h"
#include "platform/window.h"
#include "print/invoice_document.h"

namespace print {

bool PRINTENVELOPEPROC(platform::Window dialog, const platform::Message& m);

// Prints one envelope for EnvelopeClient, with the return address when
// `returnAddress` is 1; failures are told in boxes owned by `mainWindow`.
void PrintEnvelope(int returnAddress, platform::Window mainWindow);

// The envelope page: the letterhead lines as the return address at the top
// left (drawn only when `returnAddress` is 1, their room kept either way),
// the client's address block at x 1025 below them. Draws the envelope and
// nothing else (no file, no setting, no window, no cursor); false when its
// face cannot be had, and then nothing is drawn.
bool DrawEnvelope(platform::DC& dc, const EnvelopeDocument& envelope, int returnAddress);

}  // namespace print
