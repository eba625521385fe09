#pragma once
// Plays a wave image synchronously: returns when the sound has ended.
// Without a sound device, or for bytes that are no PCM wave, it returns at
// once and says nothing.
#include <string_view>

namespace platform {

void PlayWave(std::string_view waveBytes);

struct WaveFormat {
  int channels = 0;
  int samplesPerSecond = 0;
  int bitsPerSample = 0;
  std::string_view samples;  // the data chunk
};
// Reads a RIFF/WAVE PCM image; false when it is not one.
bool ParseWave(std::string_view bytes, WaveFormat* out);

}  // namespace platform
