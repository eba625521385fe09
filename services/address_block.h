#pragma once
// A client's postal address as lines: one rule for the invoice page, the
// text export, the envelope, the clipboard and the client list's info pane.
#include <string>
#include <vector>

#include "store/records.h"

namespace services {

// Where the address goes. The two differ in three ways, always together.
enum class AddressStyle {
  // To the client (invoice, export, envelope): the company heads the block,
  // the name when there is no company; two blanks before the Zip; the name
  // goes on an attention line when there is a company too.
  Mailing,
  // About the client (clipboard, info pane): the name and the company each
  // on a line of their own, empty or not; one blank before the Zip; no
  // attention line.
  Contact,
};

struct AddressBlock {
  // The first line down to the city line; the second address line only
  // when it is not empty.
  std::vector<std::string> lines;
  // "Attention: <Name>", drawn or written below the block where each page
  // puts it; empty when there is none.
  std::string attention;
};

AddressBlock AddressBlockOf(const store::ClientRecord& client, AddressStyle style);

// The block's lines (not its attention line) joined by `separator`, with
// none after the last.
std::string JoinedLines(const AddressBlock& block, const std::string& separator);

}  // namespace services
