/*
 * Loads the named sound from the resources on each call and keeps nothing afterwards; the loaded
 * bytes live until PlayWave returns.
 */
#include "services/sounds.h"

#include <optional>
#include <string>

#include "platform/resources.h"
#include "platform/sound.h"

namespace services {
namespace {

void Play(const char* name) {
  std::optional<std::string> wave = platform::LoadResource(platform::ResourceKind::Sound, name);
  if (wave) platform::PlayWave(*wave);
}

}  // namespace

void PlayClick() { Play("CLICK"); }
void PlayHighClick() { Play("HIGHCLICK"); }
void PlayChing() { Play("CHING"); }

}  // namespace services
