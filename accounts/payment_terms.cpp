/*
 * Reads the payment terms setting and replaces a value out of range by the default.
 */
#include "accounts/payment_terms.h"

#include "services/settings.h"

namespace accounts {

int PaymentTermsSetting() {
  const int days = services::ReadFlag(services::Setting::PaymentTerms);
  return days >= 0 && days <= kMostPaymentTerms ? days : kDefaultPaymentTerms;
}

}  // namespace accounts
