#pragma once

#include <string>

#include "ui/Singlton.h"

// The one way the game makes sound: names may hold layout macros, missing
// files are skipped, and the player's music switch persists across runs.
class AudioEngine : public Singlton<AudioEngine> {
public:
    // Effects at full volume, music by the stored switch (written back, so a
    // fresh installation stores it on).
    void onCreate() override;

    bool isMusicEnabled() const;
    void musicEnabled(bool on);
    // Effects have no switch of their own: sound is always on.
    bool isSoundEnabled() const { return true; }
    void soundEnabled(bool on);

    // The same name as the current music does not restart it; a missing file
    // plays nothing yet still becomes the current music.
    void playMusic(const std::string& file, bool loop = true);
    // The effect's id, or -1 when the file does not exist.
    int playEffect(const std::string& file, bool loop, float pan);
    int playEffect2(const std::string& file) { return playEffect(file, false, 0); }
    void stopEffect(int id);
    void pauseMusic();
    void resumeMusic();

    const std::string& currentMusic() const { return currentMusic_; }

private:
    friend class Singlton<AudioEngine>;
    AudioEngine() = default;

    std::string currentMusic_;
};
