/*
 * Cuts one input into the four data files, each step taking its length and bytes off the front, so
 * a file's part begins where the previous one ended. Input that runs out still gives files, short
 * or empty ones.
 */
#include "data_files_input.h"

#include <algorithm>
#include <array>
#include <string>

#include "scratch_folder.h"
#include "store/coding.h"

namespace fuzz {

std::span<const std::uint8_t> WriteDataFiles(std::span<const std::uint8_t> input, store::Books& books) {
  static const std::array<std::string, 4> kNames = {"clients.db", "invoices.db", "charges.db", "scharges.db"};
  std::array<std::string*, 4> targets = {&books.clientFile, &books.invoiceFile, &books.chargeFile,
                                         &books.standardChargesFile};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    *targets[i] = ScratchFolder() + "/" + kNames[i];
    // With under two bytes left the length stays 0, which writes an empty file, not an absent one.
    std::uint16_t length = 0;
    if (input.size() >= 2) {
      length = store::DecodeUint16(input.data());
      input = input.subspan(2);
    } else {
      input = {};
    }
    if (length == kAbsentFile) {
      // An earlier input in the same process may have left this file behind.
      RemoveScratchFile(kNames[i]);
      continue;
    }
    const std::size_t taken = std::min<std::size_t>(length, input.size());
    WriteScratchFile(kNames[i], input.data(), taken);
    input = input.subspan(taken);
  }
  books.journalFile = ScratchFolder() + "/clients.db.journal";
  return input;
}

}  // namespace fuzz
