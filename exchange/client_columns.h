#pragma once
// What a CSV column holds, by its title: the one table that maps the columns
// of the common address-book exports (Google Contacts in both its shapes,
// Outlook, Thunderbird, Evolution, Apple's, and our own names) to the parts
// of a client. Titles are compared in any case, with every run of
// characters other than letters and digits read as one space, so that
// "E-mail 2 Address", "EMAIL_2" and "e mail 2 address" are alike.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// The part of a client a column holds.
enum class Part {
  Name,            // the whole name
  Prefix,          // Dr.
  GivenName,
  MiddleName,
  FamilyName,
  Suffix,          // Jr.
  Company,
  Department,      // joined to the company after ", "
  Street,          // a street line (line = which)
  ExtendedAddress, // suite, apartment
  PoBox,
  City,
  Region,          // state, province, county
  PostalCode,
  Country,         // kept nowhere: named as not imported
  FormattedAddress,// the address as one text: read when its parts are all empty
  AddressLabel,    // Google's "Address 1 - Label": Work, Home ...
  Phone,           // kind = which
  PhoneLabel,      // Google's "Phone 1 - Label": Mobile, Work Fax ...
  Email,
  EmailLabel,
  Notes,
  Phone1,          // our own Phone1, Phone2 and Fax: exactly that field
  Phone2,
  Fax,
  Repeats,         // only repeats other columns (an e-mail's display name): passed over unnamed
};

// Whose address or phone a column holds: preferred in this order.
enum class Group { Own, Work, Home, Other, Numbered };

// Phones by preference: the first two of work, mobile, home and other fill
// Phone1 and Phone2; a fax goes to Fax.
enum class PhoneKind { Work, Mobile, Home, Other, Fax };

struct ColumnMeaning {
  Part part = Part::Name;
  Group group = Group::Own;
  PhoneKind kind = PhoneKind::Other;
  int number = 1;  // the column's number: a street's line, Google's "Phone 2", "E-mail 3"
};

// The meaning of a column, or nothing for a column no client field takes.
std::optional<ColumnMeaning> MeaningOfColumn(std::string_view title);

// A title as the table compares it: lower case, words parted by one space.
std::string NormalizedTitle(std::string_view title);

// The kind of phone, or of address, a label such as "Work Fax", "* Mobile"
// or "Home" names (Google's labels); Other for the rest.
PhoneKind PhoneKindOfLabel(std::string_view label);
Group GroupOfLabel(std::string_view label);

}  // namespace exchange
