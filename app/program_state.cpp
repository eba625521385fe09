/*
 * Defines the state the program shares: the current client, invoice and charge records, and two
 * numbers that start at 0.
 */
#include "app/program_state.h"

namespace app {

store::ClientRecord CurrentClient;
store::InvoiceRecord CurrentInvoice;
store::ChargeRecord CurrentCharge;
std::int16_t EnvelopeClient = 0;
int InvoiceSortOrder = 0;

}  // namespace app
