#include "services/program_state.h"

namespace services {

store::Books WindowBooks;
store::ClientRecord CurrentClient;
store::InvoiceRecord CurrentInvoice;
store::ChargeRecord CurrentCharge;
std::int16_t EnvelopeClient = 0;
int InvoiceSortOrder = 0;
std::string RangeFrom;
std::string RangeTo;
int PaidFilter = 0;
std::string ExportFileName;

void ResetProgramState() {
  InvoiceSortOrder = 0;
  RangeFrom.clear();
  RangeTo.clear();
  PaidFilter = 0;
  ExportFileName.clear();
}

}  // namespace services
