#pragma once

#include <string>

namespace rt {

// What a sound player must provide for the audio service. Files are full
// paths. Volumes and gains run from 0 (silent) to 1 (full); pan from -1
// (left) to 1 (right). Effect ids are positive and never reused within a
// backend; -1 means "not played". Called on the main thread only.
class AudioBackend {
public:
    struct EffectPlay {
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // True while music is started, not paused, and not yet ended.
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual int playEffect(const EffectPlay& play) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace rt
