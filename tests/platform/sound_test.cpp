// Reading the program's sound resources for playback.
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/resources.h"

namespace {

TEST(Sound, ResourcesParseToTheirFormatsAndSampleCounts) {
  platform::Application::Ensure();
  struct Case {
    const char* name;
    int rate;
    std::size_t samples;
  } cases[] = {{"CLICK", 11025, 784}, {"highclick", 13525, 784}, {"Ching", 8300, 6287}};
  for (const Case& c : cases) {
    std::optional<std::string> wave = platform::LoadResource(platform::ResourceKind::Sound, c.name);
    ASSERT_TRUE(wave) << c.name;
    platform::WaveFormat f;
    ASSERT_TRUE(platform::ParseWave(*wave, &f)) << c.name;
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.bitsPerSample, 8);
    EXPECT_EQ(f.samplesPerSecond, c.rate);
    // An odd-sized data chunk has a pad byte after it, which is no sample.
    EXPECT_EQ(f.samples.size(), c.samples) << c.name;
  }
}

TEST(Sound, WhatIsNoPcmWaveIsNotPlayed) {
  platform::WaveFormat f;
  EXPECT_FALSE(platform::ParseWave("", &f));
  EXPECT_FALSE(platform::ParseWave(std::string("RIFF\x10\0\0\0WAVEjunk", 16), &f));  // no format, no data
  std::string adpcm("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x02\0\x01\0\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0data\0\0\0\0", 44);
  EXPECT_FALSE(platform::ParseWave(adpcm, &f));
  platform::PlayWave(adpcm);  // returns without playing
  EXPECT_FALSE(platform::LoadResource(platform::ResourceKind::Sound, "NOSUCH"));
}

}  // namespace
