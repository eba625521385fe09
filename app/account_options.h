#pragma once
// What the commands of getting paid share: the day they look from
// (--as-of MM/DD/YY, today without it), the payment terms (--terms DAYS,
// the settings file's PaymentTerms without it) and a CLIENT argument.
#include <string>

#include "app/command_arguments.h"
#include "app/command_support.h"
#include "text/dates.h"

namespace app {

struct AccountOptions {
  std::string asOf, terms;
  bool asOfGiven = false, termsGiven = false;

  // Declares --as-of and --terms.
  void Declare(ArgumentParser& parser);
  text::Date AsOf() const;
  int Terms() const;
};

extern const ValueKind kClientValue;

// The client a CLIENT argument names (ChooseClient); -1, said why, when it
// names none or several.
std::int16_t NamedClient(const store::Books& books, const std::string& argument);

}  // namespace app
