// A client's address block in its two styles, as the pages and the client
// texts take it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/address_block.h"

namespace {

using services::AddressStyle;

// City, state and zip are the same for every client, so the last line differs only by style: two
// spaces before the zip for mailing, one for contact.
store::ClientRecord Client(const char* name, const char* company, const char* address1, const char* address2) {
  store::ClientRecord c;
  store::SetText(c.Name, name);
  store::SetText(c.Company, company);
  store::SetText(c.Address1, address1);
  store::SetText(c.Address2, address2);
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62701");
  return c;
}

// For mailing, the company heads the block and a name beside it moves to the attention line; with
// no company the name heads the block and the attention stays empty. Contact gives name, company
// and first address line a line each even when empty, so their positions are fixed. In both styles
// an empty second address line is left out.
TEST(AddressBlock, MailingAndContactStylesForEachKindOfClient) {
  // A second line emptied later keeps the old bytes after its NUL: no line.
  store::ClientRecord blanked = Client("Ed Eve", "", "2 Side St", "Old suite 9");
  store::SetText(blanked.Address2, "");
  struct Case {
    const char* what;
    store::ClientRecord client;
    std::vector<std::string> mailing;
    std::string attention;
    std::vector<std::string> contact;
  };
  // In the Windows-1252 row the space after \xEB and \xE9 ends the escape; a hex digit directly
  // behind it would be read as part of it.
  const Case cases[] = {
      {"name and company",
       Client("Ann Archer", "Acme", "1 Main St", "Suite 4"),
       {"Acme", "1 Main St", "Suite 4", "Springfield, IL  62701"},
       "Attention: Ann Archer",
       {"Ann Archer", "Acme", "1 Main St", "Suite 4", "Springfield, IL 62701"}},
      {"name only",
       Client("Bo Bell", "", "1 Main St", ""),
       {"Bo Bell", "1 Main St", "Springfield, IL  62701"},
       "",
       {"Bo Bell", "", "1 Main St", "Springfield, IL 62701"}},
      {"company only",
       Client("", "Cole & Sons", "1 Main St", ""),
       {"Cole & Sons", "1 Main St", "Springfield, IL  62701"},
       "",
       {"", "Cole & Sons", "1 Main St", "Springfield, IL 62701"}},
      {"empty first address line keeps its line",
       Client("Di Dunn", "", "", ""),
       {"Di Dunn", "", "Springfield, IL  62701"},
       "",
       {"Di Dunn", "", "", "Springfield, IL 62701"}},
      {"emptied second line", blanked, {"Ed Eve", "2 Side St", "Springfield, IL  62701"}, "",
       {"Ed Eve", "", "2 Side St", "Springfield, IL 62701"}},
      {"Windows-1252 bytes kept", Client("Zo\xEB Roy", "Caf\xE9 Nord", "1 Main St", ""),
       {"Caf\xE9 Nord", "1 Main St", "Springfield, IL  62701"}, "Attention: Zo\xEB Roy",
       {"Zo\xEB Roy", "Caf\xE9 Nord", "1 Main St", "Springfield, IL 62701"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const services::AddressBlock mailing = services::AddressBlockOf(c.client, AddressStyle::Mailing);
    EXPECT_EQ(mailing.lines, c.mailing);
    EXPECT_EQ(mailing.attention, c.attention);
    const services::AddressBlock contact = services::AddressBlockOf(c.client, AddressStyle::Contact);
    EXPECT_EQ(contact.lines, c.contact);
    // This holds for a client with both name and company too, since here the name already has its
    // own line.
    EXPECT_EQ(contact.attention, "");
  }
}

TEST(AddressBlock, JoinedLinesLeaveOutTheAttentionAndEndWithoutASeparator) {
  const services::AddressBlock block =
      services::AddressBlockOf(Client("Ann Archer", "Acme", "1 Main St", ""), AddressStyle::Mailing);
  // Three lines take two separators. Ann Archer is absent because, with a company present, the
  // name is held in the attention and not in the lines.
  EXPECT_EQ(services::JoinedLines(block, "\r\n"), "Acme\r\n1 Main St\r\nSpringfield, IL  62701");
  EXPECT_EQ(services::JoinedLines(services::AddressBlock{}, "\r\n"), "");
}

}  // namespace
