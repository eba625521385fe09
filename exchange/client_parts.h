#pragma once
// What a row or a card gives of a client, part by part, and the rules that
// make the eleven fields of them, alike for CSV tables and vCards: the name
// or its parts joined, the company and its department, the preferred
// address with its street lines, the first two phones by preference, the
// fax, and the first e-mail address kept in Notes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_columns.h"
#include "exchange/client_texts.h"

namespace exchange {

class ClientParts {
 public:
  // Each value names its source (a column, a property) by a number, so that
  // the sources that went into no field can be named.
  struct Phone {
    PhoneKind kind = PhoneKind::Other;
    int groupRank = 3;       // own 0, work 1, home 2, other 3: a work fax before a home fax
    bool preferred = false;  // marked so (a vCard's PREF): first among its kind
    std::string value;
    int source = 0;
  };
  struct Email {
    bool preferred = false;
    std::string value;
    int source = 0;
  };

  // A part of the client from `source`; for an address part, `group` and
  // `order` say whose address it is and `number` which street line. The
  // text is not copied: it must last until Build.
  void Add(Part part, Group group, int order, int number, std::string_view text, int source);
  void AddPhone(const Phone& phone) { phones_.push_back(phone); }
  void AddEmail(const Email& email) { emails_.push_back(email); }

  // Fills the client's fields (empty ones, which it reuses) and company
  // parts; the sources that went into them. Once.
  std::vector<int> Build(ImportedClient& client);

 private:
  struct Text {
    std::string_view text;
    int source = -1;
  };
  struct Address {
    std::map<int, std::vector<Text>> streets;  // by line number
    Text extended, poBox, city, region, postalCode, formatted;
    bool HasParts() const;
  };
  static void Set(Text& to, std::string_view text, int source);

  Text name_, prefix_, given_, middle_, family_, suffix_, company_, department_, notes_;
  // Our own Phone1, Phone2 and Fax, even when empty: a field given keeps its place.
  Text phone1_, phone2_, fax_;
  std::map<std::pair<int, int>, Address> addresses_;  // by group rank and order
  std::vector<Phone> phones_;
  std::vector<Email> emails_;
};

// The rank of a group among the addresses and phones: own 0, work 1, home 2, other 3.
int RankOfGroup(Group group);

}  // namespace exchange
