/*
 * Holds the single copy of the values the windows share. The reset puts the choices back to the
 * initial values below, but leaves the books, the current records and the envelope client
 * untouched.
 */
#include "services/program_state.h"

namespace services {

store::Books WindowBooks;
store::ClientRecord CurrentClient;
store::InvoiceRecord CurrentInvoice;
store::ChargeRecord CurrentCharge;
std::int16_t EnvelopeClient = 0;
SortOrder InvoiceSortOrder = SortOrder::Natural;
std::string RangeFrom;
std::string RangeTo;
PaidChoice PaidFilter = PaidChoice::PaidOnly;
std::string ExportFileName;

void ResetProgramState() {
  InvoiceSortOrder = SortOrder::Natural;
  RangeFrom.clear();
  RangeTo.clear();
  PaidFilter = PaidChoice::PaidOnly;
  ExportFileName.clear();
}

}  // namespace services
