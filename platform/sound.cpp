/*
 * Plays a RIFF/WAVE sound held in memory on ALSA's default device. ParseWave walks the chunks and
 * accepts only 8 or 16 bit PCM; PlayWave then writes the samples in whole frames. The call blocks
 * until playback ends, and a failure just ends it without a report.
 */
#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Little-endian; the casts to unsigned char keep bytes from 0x80 up from being sign-extended. The
// caller makes sure four bytes are there.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// Silences ALSA's own messages: a missing device is not worth a word.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool ParseWave(std::string_view b, WaveFormat* out) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::size_t size = U32(b, at + 4);
    std::size_t body = at + 8;
    // A chunk claiming more than is left is cut short: 1000 claimed with 600 left counts as 600.
    // The size test for "fmt " below thus also keeps its reads in bounds.
    if (body + size > b.size()) size = b.size() - body;
    if (id == "fmt " && size >= 16) {
      if (U16(b, body) != 1) return false;  // PCM only
      out->channels = U16(b, body + 2);
      out->samplesPerSecond = static_cast<int>(U32(b, body + 4));
      out->bitsPerSample = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      // The format has to come before the samples.
      if (!haveFormat) return false;
      out->samples = b.substr(body, size);
      return out->channels > 0 && out->samplesPerSecond > 0 &&
             (out->bitsPerSample == 8 || out->bitsPerSample == 16);
    }
    // Chunks are padded to even length: a body at 20 of size 5 puts the next header at 26.
    at = body + size + (size & 1);
  }
  return false;
}

void PlayWave(std::string_view bytes) {
  WaveFormat f;
  if (!ParseWave(bytes, &f) || f.samples.empty()) return;
  // A static initialiser, so the handler is installed once, before the first open.
  static bool quiet = (snd_lib_error_set_handler(QuietAlsa), true);
  (void)quiet;
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
  snd_pcm_format_t format = f.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(f.channels),
                         static_cast<unsigned>(f.samplesPerSecond), 1, 500000) == 0) {
    const std::size_t frameBytes = static_cast<std::size_t>(f.channels * f.bitsPerSample / 8);
    const char* data = f.samples.data();
    // Division drops a trailing partial frame: 16 bit stereo has 4 byte frames, so 10 bytes give
    // 2.
    snd_pcm_uframes_t left = f.samples.size() / frameBytes;
    while (left > 0) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, left);
      // A successful recovery returns 0, so nothing advances and the same frames are written
      // again.
      if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
      if (n < 0) break;
      data += static_cast<std::size_t>(n) * frameBytes;
      left -= static_cast<snd_pcm_uframes_t>(n);
    }
    // Waits for queued frames to play, since closing would cut them off.
    snd_pcm_drain(pcm);
  }
  snd_pcm_close(pcm);
}

}  // namespace platform
