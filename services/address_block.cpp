#include "services/address_block.h"

namespace services {

AddressBlock AddressBlockOf(const store::ClientRecord& client, AddressStyle style) {
  const std::string name(store::TextOf(client.Name));
  const std::string company(store::TextOf(client.Company));
  const bool mailing = style == AddressStyle::Mailing;
  AddressBlock block;
  if (mailing) {
    block.lines.push_back(company.empty() ? name : company);
  } else {
    block.lines.push_back(name);
    block.lines.push_back(company);
  }
  block.lines.emplace_back(store::TextOf(client.Address1));
  if (const std::string_view address2 = store::TextOf(client.Address2); !address2.empty())
    block.lines.emplace_back(address2);
  block.lines.push_back(std::string(store::TextOf(client.City)) + ", " + std::string(store::TextOf(client.State)) +
                        (mailing ? "  " : " ") + std::string(store::TextOf(client.Zip)));
  if (mailing && !name.empty() && !company.empty()) block.attention = "Attention: " + name;
  return block;
}

std::string JoinedLines(const AddressBlock& block, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < block.lines.size(); ++i) out += (i == 0 ? "" : separator) + block.lines[i];
  return out;
}

}  // namespace services
