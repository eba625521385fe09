/*
 * Turns shared command line arguments into a date, a number of days and a client. Declare gives
 * the parser the members to fill, and AsOf and Terms read them, so they are to be called after
 * parsing. Without the option, AsOf takes today and Terms takes the setting.
 */
#include "app/account_options.h"

#include <charconv>

#include "accounts/payment_terms.h"
#include "app/client_argument.h"
#include "app/command_dates.h"
#include "app/usage_messages.h"
#include "text/today.h"

namespace app {
namespace {

std::optional<int> TermsOf(const std::string& text) {
  int days = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  // The whole text has to be a number from 0 to 3650: "30" passes, while "30x" stops early, "+30"
  // and an empty text give an error, and "-1" is out of range.
  if (error != std::errc() || end != text.data() + text.size() || days < 0 || days > accounts::kMostPaymentTerms)
    return std::nullopt;
  return days;
}

std::string DayProblem(std::string_view name, const std::string& date) {
  return IsCommandDate(date) ? std::string() : UsageText(Usage::NoDay, date, name);
}

std::string TermsProblem(std::string_view name, const std::string& days) {
  return TermsOf(days) ? std::string() : UsageText(Usage::NoTerms, days, name);
}

constexpr ValueKind kDayValue{"a date (MM/DD/YY)", DayProblem};
constexpr ValueKind kTermsValue{"a number of days", TermsProblem};

}  // namespace

const ValueKind kClientValue{"a client's number as the client editor shows it, or its name or company"};

void AccountOptions::Declare(ArgumentParser& parser) {
  parser.Option("--as-of", asOf, kDayValue, Need::Optional, &asOfGiven);
  parser.Option("--terms", terms, kTermsValue, Need::Optional, &termsGiven);
}

text::Date AccountOptions::AsOf() const {
  if (asOfGiven) return text::ReadDate(asOf);
  const text::CalendarDay today = text::Today();
  return {today.month, today.day, today.year};
}

int AccountOptions::Terms() const { return termsGiven ? TermsOf(terms).value_or(0) : accounts::PaymentTermsSetting(); }

std::int16_t NamedClient(const store::Books& books, const std::string& argument) {
  const ClientChoice choice = ChooseClient(books, argument);
  // ChooseClient only words the problem; it is told to the user here.
  if (choice.clientNumber < 0) Complain(choice.problem);
  return choice.clientNumber;
}

}  // namespace app
