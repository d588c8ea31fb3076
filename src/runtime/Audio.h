#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/AudioEvent.h"

namespace rt {

class AudioBackend;
class AudioRecorder;

// Background music and sound effects. Files are full paths (the caller looks
// names up through the file service). Volumes and gains run 0–1, pan -1
// (left) to 1 (right). Effect ids are positive; -1 means nothing played.
//
// Two players stand behind it: the sound device (opened on the first preload
// or play, not before; without a device the service logs once and records
// instead), and the recorder of headless runs, which plays nothing and keeps
// every call for tests and the game's dump. Safe from any thread.
class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Chooses the player; each drops the previous one (and what it played).
    void useRecorder();
    void useDevice();
    // Releases the player and the device; the service records afterwards.
    void shutdown();

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    float musicVolume() const;
    bool isMusicPlaying() const;

    void preloadEffect(const std::string& file);
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float effectsVolume() const;

    // True while calls are recorded rather than played.
    bool isRecording() const;
    // The calls recorded since the last take, oldest first; empty while the
    // sound device plays.
    std::vector<AudioEvent> takeRecordedEvents();

private:
    // The player for a call that makes sound: opens the device on first need
    // (backend_ is null from useDevice() until then).
    AudioBackend& player();
    // The player for a call that only matters once something plays; null
    // while the device is still unopened.
    AudioBackend* openedPlayer() const { return backend_.get(); }
    void startRecorder();

    mutable std::mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
    AudioRecorder* recorder_ = nullptr;  // backend_ when it is the recorder
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// The process-wide audio service.
Audio& audio();

}  // namespace rt
