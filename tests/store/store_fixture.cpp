/*
 * Builds record bytes out of single fields and gives each test its own data files. The record
 * builders join their fields in disk order, so the order of the arguments is the layout. SetUp
 * makes the folder, then the empty files, then points books_ at them; TearDown looks for a pending
 * journal before it removes the folder, as afterwards none could be found.
 */
#include "store_fixture.h"

#include "store/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>


namespace store_test {

Bytes Le16(std::int16_t value) {
  // Made unsigned first, so that the shift brings in no sign bits: -2 is 0xFFFE and gives FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

Bytes LeFloat(float value) {
  std::uint32_t bits;
  // Copies the bits without converting the number: 1.5f is 0x3FC00000 and gives 00 00 C0 3F.
  std::memcpy(&bits, &value, sizeof bits);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

Bytes Field(std::string_view text, std::size_t width, std::uint8_t fill) {
  Bytes bytes(width, fill);
  // The text must not be longer than width, since the copy does not check.
  std::copy(text.begin(), text.end(), bytes.begin());
  // A text that fills the field gets no NUL.
  if (text.size() < width) bytes[text.size()] = 0;
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Repeat(const Bytes& record, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), record.begin(), record.end());
  return out;
}

Bytes ClientBytes(std::string_view name, std::string_view company) {
  // The widths add up to 2300 bytes.
  return Join({Field(name, 41, 'n'), Field(company, 41, 'c'), Field("1 Main St", 41, 'a'),
               Field("", 41, 'b'), Field("Springfield", 23, 'y'), Field("IL", 3),
               Field("62701", 11, 'z'), Field("555-0100", 17, 'p'), Field("", 17, 'q'),
               Field("555-0199", 17, 'f'), Field("Notes\r\nline 2", 2048, 'N')});
}

Bytes InvoiceBytes(std::int16_t clientNumber, std::string_view number) {
  return Join({Le16(clientNumber), Field("12/25/93", 9), Bytes{'A'}, Field(number, 9, '9'),
               Field("private", 90, 'v'), Field("printed\r\nnotes", 320, 'r')});
}

Bytes ChargeBytes(std::int16_t invoiceIndex, std::int16_t position, std::string_view description,
                  float amount, std::uint8_t reserved) {
  // 2 + 2 + 1 + 262 + 4 makes 271 bytes.
  return Join({Le16(invoiceIndex), Le16(position), Bytes{reserved}, Field(description, 262, 'd'),
               LeFloat(amount)});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as no bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes RecordAt(const Bytes& file, std::size_t size, std::size_t position) {
  const auto first = file.begin() + static_cast<std::ptrdiff_t>(position * size);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(size));
}

void MakeZeroFile(const std::filesystem::path& path, std::size_t size, std::int64_t count) {
  // resize_file needs an existing file; the bytes it adds read as zeros.
  WriteFile(path, {});
  std::filesystem::resize_file(path, size * static_cast<std::uintmax_t>(count));
}

void StoreTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-store-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so afterwards pattern holds the real name.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
  dir_ = pattern;
  clients_ = dir_ / "clients.db";
  invoices_ = dir_ / "invoices.db";
  charges_ = dir_ / "charges.db";
  standardCharges_ = dir_ / "scharges.db";
  for (const auto& path : {clients_, invoices_, charges_, standardCharges_}) WriteFile(path, {});
  books_ = {clients_.string(), invoices_.string(), charges_.string(), standardCharges_.string(),
            (dir_ / "clients.db.journal").string()};
}

void StoreTest::TearDown() {
  // Whatever a test did, every change it made ended whole or undone.
  EXPECT_FALSE(store::JournalPending(books_.journalFile)) << "a journal was left pending";
  // With an error code the removal does not throw out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace store_test
