// Invoice numbers: the number New offers, and which invoices share one.
//
// A Number is compared as stored, its text up to the NUL with the blanks at
// its end dropped; a Number that is empty or all blanks is no number, and
// shares nothing. Only Numbers that are all digits take part in the search
// for the next one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/books.h"
#include "store/records.h"

namespace store {

// The text a Number is compared by: blanks at the end dropped.
std::string_view ComparedNumber(std::string_view number);

// Whether two Numbers are one: equal as compared, and not blank.
bool SameInvoiceNumber(std::string_view a, std::string_view b);

// The number after the greatest all-digit Number of `numbers`: one more, at
// the width of that Number with its leading zeros ("00001041" gives
// "00001042", "99" gives "100"); of two with the greatest value, the wider
// gives the width. "00000001" when no Number is all digits. When one more
// would not fit the field's 8 characters (after "99999999"), the lowest
// value from 1 up that no all-digit Number has, in 8 digits, so that the
// number offered is never one already given.
std::string NextInvoiceNumber(std::span<const std::string_view> numbers);

// The next number among the live invoices of the books.
std::string NextInvoiceNumber(const Books& books);

// The live invoices other than `except` whose Number is `number`, in file
// order; empty for a blank number.
std::vector<std::int16_t> InvoicesNumbered(const Books& books, std::string_view number, std::int16_t except);

}  // namespace store
