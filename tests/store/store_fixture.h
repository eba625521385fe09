// Data files for store tests: books in a temporary directory, and records
// written byte by byte, without the store's own codecs, so that the layout
// itself is what the tests check.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "store/books.h"
#include "store/records.h"

namespace store_test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian bytes, spelled out by hand.
Bytes Le16(std::int16_t value);
Bytes LeFloat(float value);

// A text field of exactly `width` bytes: the text, a NUL, then `fill`.
Bytes Field(std::string_view text, std::size_t width, std::uint8_t fill = 0);

Bytes Join(std::initializer_list<Bytes> parts);
Bytes Repeat(const Bytes& record, int times);

// One record each. Fields not named are filled with recognisable bytes
// (leftovers after the NUL included) so that a test sees whether they
// survive.
Bytes ClientBytes(std::string_view name, std::string_view company);
Bytes InvoiceBytes(std::int16_t clientNumber, std::string_view number = "00000001");
Bytes ChargeBytes(std::int16_t invoiceIndex, std::int16_t position,
                  std::string_view description = "line", float amount = 1.0f,
                  std::uint8_t reserved = 0);

// The image of an in-memory record, through the store's encoder (whose
// bytes the record tests check one by one).
template <class Record>
Bytes ImageOf(const Record& record) {
  Bytes image(Record::kSize);
  store::Encode(record, store::RecordImage<Record>(image.data(), Record::kSize));
  return image;
}

// A record decoded from bytes written by hand, with the given Index.
template <class Record>
Record RecordOf(const Bytes& image, std::int16_t index = 0) {
  Record record;
  store::Decode(store::ConstRecordImage<Record>(image.data(), Record::kSize), record);
  record.Index = index;
  return record;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);
// The bytes of record `position` of a file of records of `size` bytes.
Bytes RecordAt(const Bytes& file, std::size_t size, std::size_t position);
// A file of `count` zero records made in no time (sparse): zero records are
// live clients, invoices and charges, so the file has no free slot.
void MakeZeroFile(const std::filesystem::path& path, std::size_t size, std::int64_t count);

// A test whose four data files live in a fresh temporary directory.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dir_;
  std::filesystem::path clients_, invoices_, charges_, standardCharges_;
  store::Books books_;  // the four files above, and their journal beside them
};

}  // namespace store_test
