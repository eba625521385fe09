// The sounds are played from memory as raw PCM, so each file must be exactly
// the format the player is told: PCM, mono, 8-bit unsigned, its own rate and
// length, behind the plain 44-byte RIFF header.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

using quorvane_test::ReadFileBytes;
using quorvane_test::SourcePath;

struct SoundCase {
  const char* name;
  std::uint32_t rate;
  std::uint32_t samples;
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name << ".wav"; }

class SoundFile : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, HasTheExactPcmFormat) {
  const SoundCase& c = GetParam();
  const auto wav = ReadFileBytes(SourcePath(std::string("resources/sounds/") + c.name + ".wav"));
  ASSERT_GE(wav.size(), 44u) << c.name << ".wav is missing or shorter than its header";

  EXPECT_EQ(Tag(wav, 0), "RIFF");
  EXPECT_EQ(U32(wav, 4), wav.size() - 8) << "RIFF size must cover the rest of the file";
  EXPECT_EQ(Tag(wav, 8), "WAVE");
  EXPECT_EQ(Tag(wav, 12), "fmt ");
  EXPECT_EQ(U32(wav, 16), 16u) << "plain PCM format chunk";
  EXPECT_EQ(U16(wav, 20), 1) << "format tag PCM";
  EXPECT_EQ(U16(wav, 22), 1) << "channels";
  EXPECT_EQ(U32(wav, 24), c.rate) << "samples per second";
  EXPECT_EQ(U32(wav, 28), c.rate) << "bytes per second of 8-bit mono";
  EXPECT_EQ(U16(wav, 32), 1) << "block align";
  EXPECT_EQ(U16(wav, 34), 8) << "bits per sample";
  EXPECT_EQ(Tag(wav, 36), "data");
  EXPECT_EQ(U32(wav, 40), c.samples) << "data size is the sample count";
  // RIFF pads a chunk of odd length with one byte that is not a sample.
  EXPECT_EQ(wav.size(), 44u + c.samples + c.samples % 2);
}

TEST_P(SoundFile, EndsOnSilenceWithoutClipping) {
  const SoundCase& c = GetParam();
  const auto wav = ReadFileBytes(SourcePath(std::string("resources/sounds/") + c.name + ".wav"));
  ASSERT_GE(wav.size(), 44u + c.samples);
  const std::vector<std::uint8_t> data(wav.begin() + 44, wav.begin() + 44 + c.samples);

  // Playing blocks until the end, so a sound that stops mid-swing clicks.
  EXPECT_EQ(data.front(), 128);
  EXPECT_EQ(data.back(), 128);
  for (std::size_t i = 0; i < data.size(); ++i) {
    ASSERT_TRUE(data[i] != 0 && data[i] != 255) << "clipped sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile,
                         testing::Values(SoundCase{"CLICK", 11025, 784},
                                         SoundCase{"HIGHCLICK", 13525, 784},
                                         SoundCase{"CHING", 8300, 6287}),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
