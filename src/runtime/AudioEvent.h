#pragma once

#include <string>
#include <string_view>

namespace rt {

// One call made on the audio service, as the recorder keeps it. Fields that
// do not apply to a kind keep their defaults.
struct AudioEvent {
    enum class Kind {
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
        EffectPreload,
        EffectPlay,
        EffectPause,
        EffectResume,
        EffectStop,
        EffectUnload,
        EffectsPauseAll,
        EffectsResumeAll,
        EffectsStopAll,
        EffectsVolume,
    };

    Kind kind = Kind::MusicPlay;
    std::string file;
    int id = -1;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;

    bool operator==(const AudioEvent&) const = default;
};

// "music_play", "effect_stop", ...: the names a dump of the game prints.
std::string_view toString(AudioEvent::Kind kind);

}  // namespace rt
