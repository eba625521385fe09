// The program draws its pictures at fixed places in fixed-size buttons, so each
// image must be there and have the size the layout was made for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using quorvane_test::ReadFileBytes;
using quorvane_test::SourcePath;

struct PictureCase {
  std::string name;
  std::uint32_t width;
  std::uint32_t height;
};

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

std::vector<PictureCase> AllPictures() {
  std::vector<PictureCase> cases;
  for (int id = 901; id <= 924; ++id) {
    cases.push_back({"icon" + std::to_string(id), 32, 32});
  }
  for (const char* name : {"CLIENT", "INVOICE", "REPORT", "SETUP", "QUORICO", "quorva64"}) {
    cases.push_back({name, 64, 64});
  }
  cases.push_back({"quorva", 32, 32});
  cases.push_back({"HAND", 32, 32});
  return cases;
}

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name << ".png"; }

class Picture : public testing::TestWithParam<PictureCase> {};

TEST_P(Picture, IsAPngOfItsSize) {
  const PictureCase& c = GetParam();
  const auto png = ReadFileBytes(SourcePath("resources/art/" + c.name + ".png"));
  ASSERT_GE(png.size(), 24u) << c.name << ".png is missing or truncated";

  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // The first chunk is IHDR, its width and height right after the chunk type.
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(png, 16), c.width) << "width";
  EXPECT_EQ(BigEndian32(png, 20), c.height) << "height";
}

INSTANTIATE_TEST_SUITE_P(Art, Picture, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return info.param.name;
                         });

}  // namespace
