#pragma once

#include <memory>
#include <string>

#include "runtime/AudioBackend.h"

namespace rt {

// The desktop sound player (SDL_mixer). Opens the sound device now; null when
// there is none, with the reason in `why`.
std::unique_ptr<AudioBackend> openMixerAudio(float musicVolume, float effectsVolume,
                                             std::string& why);

}  // namespace rt
