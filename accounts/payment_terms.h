#pragma once
// When an invoice is due: so many days after its date.
namespace accounts {

inline constexpr int kDefaultPaymentTerms = 30;
inline constexpr int kMostPaymentTerms = 3650;  // ten years

// PaymentTerms of the settings file (0: due on receipt); the default 30
// when it is absent, or not a number of days from 0 to kMostPaymentTerms.
int PaymentTermsSetting();

}  // namespace accounts
