// An invoice billed again by hand, with the store operations that the
// invoice list's New, the invoice editor and the charge editor call one
// after another: what a copy in one change must give, byte for byte.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/books.h"
#include "store/records.h"

namespace store_test {

// New for the original's client dated `date`, the number New offers, each
// of the original's lines typed again through the charge editor's New, and
// its printed notes typed before Close. Returns the new invoice.
store::InvoiceRecord BillAgainByHand(const store::Books& books, std::int16_t original, std::string_view date);

}  // namespace store_test
