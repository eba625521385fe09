/*
 * Works out the next invoice number and finds the invoices that share one. Both go through
 * ComparedNumber, so blanks at the end of a field do not matter. The search for the next number
 * takes one pass for the greatest value and, only when its successor is too wide for the field, a
 * second pass for the lowest free value.
 */
#include "store/invoice_numbers.h"

#include <algorithm>
#include <cstdint>

#include "store/invoices.h"

namespace store {
namespace {

constexpr std::size_t kNumberWidth = sizeof InvoiceRecord{}.Number - 1;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field holds at most 9 bytes, so every all-digit Number fits.
std::uint64_t ValueOf(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

// Pads but never cuts: 42 at width 8 gives "00000042", 100 at width 2 stays "100".
std::string AtWidth(std::uint64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::string_view ComparedNumber(std::string_view number) {
  const std::size_t end = number.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : number.substr(0, end + 1);
}

bool SameInvoiceNumber(std::string_view a, std::string_view b) {
  const std::string_view x = ComparedNumber(a);
  // Testing x alone is enough: a blank b cannot equal a text that is not empty.
  return !x.empty() && x == ComparedNumber(b);
}

std::string NextInvoiceNumber(std::span<const std::string_view> numbers) {
  bool found = false;
  std::uint64_t greatest = 0;
  std::size_t width = 0;
  for (const std::string_view number : numbers) {
    const std::string_view digits = ComparedNumber(number);
    if (!AllDigits(digits)) continue;
    const std::uint64_t value = ValueOf(digits);
    if (!found || value > greatest || (value == greatest && digits.size() > width)) {
      found = true;
      greatest = value;
      width = digits.size();
    }
  }
  if (!found) return AtWidth(1, kNumberWidth);
  // After "0099" the text is "0100"; after "99999999" it has 9 characters and the search below
  // takes over.
  if (std::string next = AtWidth(greatest + 1, width); next.size() <= kNumberWidth) return next;
  // Past the last number the field holds: the lowest value not given. Of
  // n Numbers at least one of the values 1 to n + 1 is free.
  std::vector<bool> taken(numbers.size() + 2);
  for (const std::string_view number : numbers) {
    const std::string_view digits = ComparedNumber(number);
    if (!AllDigits(digits)) continue;
    const std::uint64_t value = ValueOf(digits);
    // Values beyond the table cannot be the lowest free one. For "1", "2" and "99999999" the table
    // has 5 entries, 1 and 2 are marked, and 3 is given.
    if (value < taken.size()) taken[static_cast<std::size_t>(value)] = true;
  }
  std::uint64_t lowest = 1;
  while (taken[static_cast<std::size_t>(lowest)]) ++lowest;
  return AtWidth(lowest, kNumberWidth);
}

std::string NextInvoiceNumber(const Books& books) {
  const std::vector<InvoiceSummary> live = LiveInvoices(books);
  std::vector<std::string_view> numbers;
  numbers.reserve(live.size());
  // The views point into live, so the loop takes each invoice by reference and live stays until
  // the number is made.
  for (const InvoiceSummary& invoice : live) numbers.push_back(TextOf(invoice.Number));
  return NextInvoiceNumber(numbers);
}

std::vector<std::int16_t> InvoicesNumbered(const Books& books, std::string_view number, std::int16_t except) {
  std::vector<std::int16_t> same;
  if (ComparedNumber(number).empty()) return same;
  for (const InvoiceSummary& invoice : LiveInvoices(books))
    if (invoice.Index != except && SameInvoiceNumber(TextOf(invoice.Number), number)) same.push_back(invoice.Index);
  return same;
}

}  // namespace store
