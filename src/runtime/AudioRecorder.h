#pragma once

#include <map>
#include <vector>

#include "runtime/AudioBackend.h"
#include "runtime/AudioEvent.h"

namespace rt {

// The headless sound player: plays nothing, keeps every call as an event
// and tracks what would be playing, so tests and the game's dump can tell
// which sounds were asked for.
class AudioRecorder final : public AudioBackend {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }

    void preloadEffect(const std::string& file) override;
    int playEffect(const EffectPlay& play) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;

    // The events since the last call, oldest first; the record starts empty.
    std::vector<AudioEvent> takeEvents();
    // Ids of the effects started and not stopped (a recorded effect never ends
    // by itself), in id order.
    std::vector<int> activeEffects() const;

private:
    struct Effect {
        std::string file;
        bool paused = false;
    };

    void record(AudioEvent::Kind kind, int id = -1);
    std::string fileOf(int id) const;

    std::vector<AudioEvent> events_;
    std::map<int, Effect> effects_;
    int nextId_ = 1;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace rt
