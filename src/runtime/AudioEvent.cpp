#include "runtime/AudioEvent.h"

namespace rt {

std::string_view toString(AudioEvent::Kind kind) {
    using K = AudioEvent::Kind;
    switch (kind) {
        case K::MusicPlay:
            return "music_play";
        case K::MusicStop:
            return "music_stop";
        case K::MusicPause:
            return "music_pause";
        case K::MusicResume:
            return "music_resume";
        case K::MusicVolume:
            return "music_volume";
        case K::EffectPreload:
            return "effect_preload";
        case K::EffectPlay:
            return "effect_play";
        case K::EffectPause:
            return "effect_pause";
        case K::EffectResume:
            return "effect_resume";
        case K::EffectStop:
            return "effect_stop";
        case K::EffectUnload:
            return "effect_unload";
        case K::EffectsPauseAll:
            return "effects_pause_all";
        case K::EffectsResumeAll:
            return "effects_resume_all";
        case K::EffectsStopAll:
            return "effects_stop_all";
        case K::EffectsVolume:
            return "effects_volume";
    }
    return "unknown";
}

}  // namespace rt
