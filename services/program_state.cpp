#include "services/program_state.h"

namespace services {

store::ClientRecord CurrentClient;
store::InvoiceRecord CurrentInvoice;
store::ChargeRecord CurrentCharge;
std::int16_t EnvelopeClient = 0;
int InvoiceSortOrder = 0;

void ResetProgramState() { InvoiceSortOrder = 0; }

}  // namespace services
